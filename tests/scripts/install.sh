#!/bin/sh
# Installs the build into a scratch prefix and checks what lands there: the
# program, which scores a class, and its English and French manual pages,
# which carry the build's version and render without a single warning from
# groff and through man.
#   sh install.sh SOURCE_DIR BINARY_DIR
set -eu
build_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "install: $*" >&2
  exit 1
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build_dir/CMakeCache.txt"

cmake --install "$build_dir" --prefix "$scratch/prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }

program=$scratch/prefix/bin/placings
[ -x "$program" ] || fail "bin/placings is not installed"

# A class of three to the farewell: the start-up screen, then status 0.
printf '%s\n' 3 10 1 1 O A B C A B C N >"$scratch/keys"
"$program" <"$scratch/keys" >"$scratch/run.out" 2>&1 || fail "the installed program exited with status $?"
grep -q "PREPARE PAR PALUSKET AGR. ET DOVRANIK DTA." "$scratch/run.out" ||
  { cat "$scratch/run.out" >&2; fail "the installed program did not show the start-up screen"; }

# check_page PAGE HEADING...: renders PAGE with groff and man, which must not
# warn, and finds each HEADING and the version in what man shows.
check_page() {
  page=$scratch/prefix/share/man/$1
  shift
  [ -f "$page" ] || fail "share/man/${page#"$scratch/prefix/share/man/"} is not installed"
  groff -ww -man -Tutf8 "$page" >"$scratch/groff.out" 2>"$scratch/groff.err"
  if [ -s "$scratch/groff.err" ]; then
    cat "$scratch/groff.err" >&2
    fail "groff -ww warns about $page"
  fi
  [ -s "$scratch/groff.out" ] || fail "groff rendered an empty $page"

  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -E UTF-8 -l "$page" >"$scratch/man.out" 2>"$scratch/man.err" ||
    { cat "$scratch/man.err" >&2; fail "man -l failed on $page"; }
  if [ -s "$scratch/man.err" ]; then
    cat "$scratch/man.err" >&2
    fail "man -l warns about $page"
  fi
  for heading in "$@"; do
    grep -qx "$heading" "$scratch/man.out" || fail "$page has no $heading section"
  done
  tail -n 1 "$scratch/man.out" | grep -q "^placings $version " ||
    fail "the footer of $page does not carry placings $version: $(tail -n 1 "$scratch/man.out")"
}

check_page man1/placings.1 NAME SYNOPSIS DESCRIPTION OPTIONS KEYS SCORING "KEEPING A RECORD OF THE SESSION" \
  "EXIT STATUS" ENVIRONMENT FILES EXAMPLES "SEE ALSO"
check_page fr/man1/placings.1 NOM SYNOPSIS DESCRIPTION OPTIONS TOUCHES NOTATION "GARDER UNE TRACE DE LA SÉANCE" \
  "CODE DE RETOUR" ENVIRONNEMENT FICHIERS EXEMPLES "VOIR AUSSI"

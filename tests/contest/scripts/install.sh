#!/bin/sh
# Installs the build into a scratch prefix and checks what the contest tool
# puts there: the program, which runs and finds its French catalogue beside
# itself, and both manual pages, which render without a single warning from
# groff and through man.
#   sh install.sh SOURCE_DIR BINARY_DIR PROGRAM
set -eu
build_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "install: $*" >&2
  exit 1
}

cmake --install "$build_dir" --prefix "$scratch/prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
prefix=$scratch/prefix
program=$prefix/bin/placings-contest
for file in bin/placings-contest share/man/man1/placings-contest.1 share/man/fr/man1/placings-contest.1 \
  share/locale/fr/LC_MESSAGES/placings-contest.mo; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done

for page in "$prefix/share/man/man1/placings-contest.1" "$prefix/share/man/fr/man1/placings-contest.1"; do
  groff -ww -man -Tutf8 "$page" >"$scratch/groff.out" 2>"$scratch/groff.err"
  if [ -s "$scratch/groff.err" ]; then
    cat "$scratch/groff.err" >&2
    fail "groff -ww warns about $page"
  fi
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -E UTF-8 -l "$page" >"$scratch/man.out" 2>"$scratch/man.err" ||
    { cat "$scratch/man.err" >&2; fail "man -l failed on $page"; }
  if [ -s "$scratch/man.err" ]; then
    cat "$scratch/man.err" >&2
    fail "man -l warns about $page"
  fi
  grep -q "placings-contest init" "$scratch/man.out" || fail "$page does not show the walk-through"
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
grep -q "^\.TH PLACINGS-CONTEST 1 .*\"placings $version\"" "$prefix/share/man/man1/placings-contest.1" ||
  fail "the manual page does not carry version $version"

[ "$("$program" --version)" = "placings-contest $version" ] || fail "the installed program does not start"
mkdir "$scratch/locales"
localedef -i fr_FR -f UTF-8 "$scratch/locales/fr_FR.UTF-8" 2>/dev/null || fail "localedef could not build fr_FR.UTF-8"
"$program" init "$scratch/county" >/dev/null
env -u LANGUAGE -u LC_ALL -u TEXTDOMAINDIR LOCPATH="$scratch/locales" LANG=fr_FR.UTF-8 \
  "$program" results "$scratch/county" >"$scratch/fr.txt"
grep -qF "1. Classement individuel" "$scratch/fr.txt" ||
  fail "the installed program does not find its French catalogue in share/locale"

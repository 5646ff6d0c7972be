#!/bin/sh
# Installs the build into a scratch prefix and checks what lands there: the
# program, which starts, and its manual page, which renders without a single
# warning from groff and through man.
#   sh install.sh SOURCE_DIR BINARY_DIR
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

program=$scratch/prefix/bin/placings
page=$scratch/prefix/share/man/man1/placings.1
[ -x "$program" ] || fail "bin/placings is not installed"
[ -f "$page" ] || fail "share/man/man1/placings.1 is not installed"

# With input at its end from the start, the program shows the start-up
# screen, finds no key at the first prompt and says the class was not
# finished.
status=0
"$program" </dev/null >"$scratch/run.out" 2>"$scratch/run.err" || status=$?
[ "$status" -eq 1 ] || fail "the installed program exited with status $status, not 1"
grep -q "PREPARE PAR PALUSKET AGR. ET DOVRANIK DTA." "$scratch/run.out" ||
  { cat "$scratch/run.out" >&2; fail "the installed program did not show the start-up screen"; }
grep -q "the input ended before the class was finished" "$scratch/run.err" ||
  { cat "$scratch/run.err" >&2; fail "the installed program did not say the input ended"; }

groff -ww -man -Tutf8 "$page" >"$scratch/groff.out" 2>"$scratch/groff.err"
if [ -s "$scratch/groff.err" ]; then
  cat "$scratch/groff.err" >&2
  fail "groff -ww warns about the manual page"
fi
[ -s "$scratch/groff.out" ] || fail "groff rendered an empty manual page"

LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -E UTF-8 -l "$page" >"$scratch/man.out" 2>"$scratch/man.err" ||
  { cat "$scratch/man.err" >&2; fail "man -l failed"; }
if [ -s "$scratch/man.err" ]; then
  cat "$scratch/man.err" >&2
  fail "man -l warns about the manual page"
fi
for heading in NAME SYNOPSIS DESCRIPTION KEYS SCORING "EXIT STATUS" ENVIRONMENT FILES; do
  grep -qx "$heading" "$scratch/man.out" || fail "the manual page has no $heading section"
done

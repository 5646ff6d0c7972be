#!/bin/sh
# Holds the tests of a build to their naming rule: each name is made of
# letters, digits and _ . / - only (no printed parameter bytes, no addresses,
# no "# GetParam()" tail, no bare parameter index), and each test carries
# one of the labels unit, program, terminal, fuzz or script.
#   sh test_names.sh SOURCE_DIR BINARY_DIR
set -eu
build_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "test_names: $*" >&2
  exit 1
}

names() {
  ctest --test-dir "$build_dir" -N "$@" | sed -n 's/^ *Test *#[0-9]*: //p'
}

names >"$scratch/all"
[ -s "$scratch/all" ] || fail "ctest lists no test in $build_dir"

if grep -v '^[A-Za-z0-9_./-]*$' "$scratch/all" >"$scratch/bad"; then
  cat "$scratch/bad" >&2
  fail "these test names hold other characters than letters, digits and _ . / -"
fi
if grep '/[0-9][0-9]*$' "$scratch/all" >"$scratch/bad"; then
  cat "$scratch/bad" >&2
  fail "these parameterised tests are named by their index: give the suite a name generator"
fi

names -LE '^(unit|program|terminal|fuzz|script)$' >"$scratch/unlabelled"
if [ -s "$scratch/unlabelled" ]; then
  cat "$scratch/unlabelled" >&2
  fail "these tests carry none of the labels unit, program, terminal, fuzz, script"
fi

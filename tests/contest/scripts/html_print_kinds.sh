#!/bin/sh
# The HTML results of a contest of every kind of class (fixtures/kinds)
# printed to PDF in headless chromium, as html_print.sh does the example's:
# the standings page shows a column per kind and the tie broken by the
# selection step, and the classes show the animals misclassified and the
# points of each item.
#   sh html_print_kinds.sh SOURCE_DIR BINARY_DIR PROGRAM
set -eu
source_dir=$1
program=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "html_print_kinds: $*" >&2
  exit 1
}

browser=${CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
[ -n "$browser" ] || fail "no chromium on PATH (install Debian's chromium, or set CHROMIUM)"
command -v pdftotext >/dev/null || fail "no pdftotext (install poppler-utils)"

export LC_ALL=C.UTF-8 LANGUAGE=
"$program" results "$source_dir/tests/contest/fixtures/kinds" --format html --output "$scratch/results.html" \
  2>"$scratch/warnings"

sandbox=""
[ "$(id -u)" -ne 0 ] || sandbox="--no-sandbox"
mkdir "$scratch/profile"
# shellcheck disable=SC2086
timeout 120 "$browser" --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$scratch/profile" $sandbox \
  --no-pdf-header-footer --print-to-pdf="$scratch/results.pdf" "file://$scratch/results.html" \
  >"$scratch/browser.log" 2>&1 || { cat "$scratch/browser.log" >&2; fail "chromium failed"; }
[ -s "$scratch/results.pdf" ] || { cat "$scratch/browser.log" >&2; fail "chromium printed no PDF"; }

pdftotext -layout "$scratch/results.pdf" "$scratch/all.txt"
grep -qE "Rank +No\. +Name +Team +Plac\. +Sel\. +Grad\. +Reas\. +Quest\. +Total" "$scratch/all.txt" ||
  fail "the standings have no column per kind"
grep -qE "^ *1 +5 +Eve +50 +40 +40 +50 +8 +188" "$scratch/all.txt" || fail "no standings row for Eve"
grep -q "selection 40 vs" "$scratch/all.txt" || fail "the tie broken by selection is not named"
grep -q "wrong count" "$scratch/all.txt" || fail "the card of the wrong count is not shown"
# pdftotext may run the blanks of a cell together.
grep -qE "Ann +1358 +30 .*7 ?8" "$scratch/all.txt" || fail "the animals misclassified are not shown"
grep -qE "Dan +3331 +18 .*3 ?5 ?5 ?5" "$scratch/all.txt" || fail "the points of each item are not shown"

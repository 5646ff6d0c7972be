#!/bin/sh
# The HTML results opened in a real browser and printed to PDF: Debian's
# chromium, headless, with a new empty profile and nothing fetched. The
# PDF's text holds the standings, and each report starts a page of its own.
# CHROMIUM names the browser when it is not chromium on PATH.
#   sh html_print.sh SOURCE_DIR BINARY_DIR PROGRAM
set -eu
program=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "html_print: $*" >&2
  exit 1
}

browser=${CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
[ -n "$browser" ] || fail "no chromium on PATH (install Debian's chromium, or set CHROMIUM)"
command -v pdftotext >/dev/null || fail "no pdftotext (install poppler-utils)"

export LC_ALL=C.UTF-8 LANGUAGE=
"$program" init "$scratch/county" >/dev/null
"$program" results "$scratch/county" --format html --output "$scratch/results.html"

# The sandbox needs user namespaces that root in a container may not have;
# it is left on for everyone else.
sandbox=""
[ "$(id -u)" -ne 0 ] || sandbox="--no-sandbox"
mkdir "$scratch/profile"
# shellcheck disable=SC2086
timeout 120 "$browser" --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$scratch/profile" $sandbox \
  --no-pdf-header-footer --print-to-pdf="$scratch/results.pdf" "file://$scratch/results.html" \
  >"$scratch/browser.log" 2>&1 || { cat "$scratch/browser.log" >&2; fail "chromium failed"; }
[ -s "$scratch/results.pdf" ] || { cat "$scratch/browser.log" >&2; fail "chromium printed no PDF"; }

pages=$(pdfinfo "$scratch/results.pdf" | sed -n 's/^Pages: *//p')
[ "$pages" -ge 6 ] || fail "the PDF has $pages pages, fewer than its 6 reports"

# The page on which each report's heading stands: one heading a page, in order.
previous=0
for heading in "1. Classes" "2. Placings given" "3. Individual standings" "4. Leaders" "5. Team standings" \
  "6. Contestants"; do
  found=0
  page=1
  while [ "$page" -le "$pages" ]; do
    pdftotext -f "$page" -l "$page" -layout "$scratch/results.pdf" "$scratch/page.txt"
    if grep -q "^ *$heading" "$scratch/page.txt"; then
      found=$page
      break
    fi
    page=$((page + 1))
  done
  [ "$found" -gt "$previous" ] || fail "'$heading' is not on a page after the report before it"
  headings=$(grep -cE "^ *[1-6]\. (Classes|Placings given|Individual standings|Leaders|Team standings|Contestants)" \
    "$scratch/page.txt")
  [ "$headings" -eq 1 ] || fail "page $found holds $headings report headings"
  if [ "$heading" = "3. Individual standings" ]; then
    # A column for each kind of class: in print a long name or step wraps.
    grep -q "Émilie.*357" "$scratch/page.txt" || fail "the standings page has no 'Émilie Durand ... 357'"
    grep -q "reasons 92 vs" "$scratch/page.txt" || fail "the standings page does not name the tie-break step"
  fi
  previous=$found
done

#!/bin/sh
# The HTML results opened in a real browser: Debian's chromium, headless,
# with a new empty profile and nothing fetched. Printed to PDF, each report
# starts a page of its own and in order, the individual standings of each
# division start a page, every page that holds standings rows holds their
# headings, and each contestant sheet is on a page of its own. Every printed
# page of provisional results names, in its top margin, the contest, the
# report with its division and the banner; no team's block is split across
# pages, and no word of a name or a heading is broken across lines. Read at
# a 390-pixel width, as on a phone, the page is no wider than the screen,
# and on the sheets each value sits under its heading or carries it.
# The awards are printed one to a page, each in type large enough to be
# read at arm's length.
# A contest of every kind of class (fixtures/kinds) printed the same way
# shows a column per kind in its standings, the tie broken by the selection
# step, and in its classes the animals misclassified and the points of each
# item.
# CHROMIUM names the browser when it is not chromium on PATH.
#   sh html_print.sh SOURCE_DIR BINARY_DIR PROGRAM
set -eu
source_dir=$1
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
"$program" results "$scratch/county" --format html --output "$scratch/county.html"

# A division of 150 contestants, whose standings take more than a page, in
# teams of four with names of several words; the last card is missing, so
# that the results are provisional.
mkdir "$scratch/large"
printf 'name = "Large"\n[[division]]\nid = "open"\nname = "Open"\n' >"$scratch/large/contest.toml"
printf 'class,name,kind,scale,official,cuts,reasons_scale\n1,Steers,placing,50,1234,3-2-5,\n' \
  >"$scratch/large/classes.csv"
echo "number,name,division,team,role" >"$scratch/large/contestants.csv"
echo "contestant,class,answer" >"$scratch/large/cards.csv"
answers="1234 2134 1243 2143 3124 1324"
surnames="Hernández-Villalobos Vanderhoeven Fitzgerald Kowalczyk Bergström Papadopoulos Worthington"
teams="Clackamas Deschutes_Valley Multnomah Umatilla_Hills Klamath_Basin Willamette_South"
n=1
while [ "$n" -le 150 ]; do
  surname=$(echo "$surnames" | cut -d' ' -f$((n % 7 + 1)))
  team=$(echo "$teams" | cut -d' ' -f$(((n - 1) / 4 % 6 + 1)) | tr _ ' ')
  echo "$n,Contestant $n $surname,open,$team $(((n - 1) / 24 + 1)),member" >>"$scratch/large/contestants.csv"
  answer=$(echo "$answers" | cut -d' ' -f$((n % 6 + 1)))
  [ "$n" -eq 150 ] || echo "$n,1,$answer" >>"$scratch/large/cards.csv"
  n=$((n + 1))
done
"$program" results "$scratch/large" --format html --output "$scratch/large.html" 2>/dev/null
"$program" results "$source_dir/tests/contest/fixtures/kinds" --format html --output "$scratch/kinds.html" \
  2>"$scratch/warnings"

# The sandbox needs user namespaces that root in a container may not have;
# it is left on for everyone else.
sandbox=""
[ "$(id -u)" -ne 0 ] || sandbox="--no-sandbox"
mkdir "$scratch/profile"
browse() {
  # shellcheck disable=SC2086
  timeout 120 "$browser" --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$scratch/profile" $sandbox "$@" \
    2>"$scratch/browser.log" || { cat "$scratch/browser.log" >&2; fail "chromium failed"; }
}

# The text of page $2 of PDF $1 below its top margin (2 cm, 56.7 points),
# and the text of that margin.
page_text() {
  pdftotext -f "$2" -l "$2" -layout -x 0 -y 57 -W 2000 -H 2000 "$1" - 2>/dev/null
}
page_head() {
  pdftotext -f "$2" -l "$2" -layout -x 0 -y 0 -W 2000 -H 56 "$1" - 2>/dev/null
}

# The number of pages of PDF $1.
page_count() {
  pdfinfo "$1" | sed -n 's/^Pages: *//p'
}

# The first page of PDF $1 from page $2 on whose text has a line starting
# with $3 (blanks before it allowed), 0 if none.
page_of() {
  pages=$(page_count "$1")
  at=$2
  while [ "$at" -le "$pages" ]; do
    if page_text "$1" "$at" | grep -q "^ *$3"; then
      echo "$at"
      return
    fi
    at=$((at + 1))
  done
  echo 0
}

first_line() {
  page_text "$1" "$2" | grep -v '^ *$' | head -n 1 | sed 's/^ *//'
}

for contest in county large kinds; do
  browse --no-pdf-header-footer --print-to-pdf="$scratch/$contest.pdf" "file://$scratch/$contest.html"
  [ -s "$scratch/$contest.pdf" ] || { cat "$scratch/browser.log" >&2; fail "chromium printed no PDF"; }
done
pdf=$scratch/county.pdf

# Each report's heading on a page after the report before it, alone there.
previous=0
for heading in "1. Individual standings" "2. Team standings" "3. Leaders" "4. Classes" "5. Placings given" \
  "6. Contestant sheets" "7. Team sheets" "8. Awards"; do
  found=$(page_of "$pdf" 1 "$heading")
  [ "$found" -gt "$previous" ] || fail "'$heading' is not on a page after the report before it"
  headings=$(page_text "$pdf" "$found" |
    grep -cE "^ *[1-8]\. (Individual standings|Team standings|Leaders|Classes|Placings given|Contestant sheets|Team sheets|Awards)")
  [ "$headings" -eq 1 ] || fail "page $found holds $headings report headings"
  previous=$found
  echo "$found:$heading" >>"$scratch/starts"
done

# The standings of each division start a page, their headings with them.
standings=$(page_of "$pdf" 1 "1. Individual standings")
teams=$(page_of "$pdf" 1 "2. Team standings")
page_text "$pdf" "$standings" | grep -q "^ *Division senior: Senior" || fail "the senior standings do not start a page"
junior=$(page_of "$pdf" "$standings" "Division junior: Junior")
[ "$junior" -gt "$standings" ] && [ "$junior" -lt "$teams" ] || fail "the junior standings do not start a page"
[ "$(first_line "$pdf" "$junior")" = "Division junior: Junior" ] || fail "page $junior does not start with the junior division"
page_text "$pdf" "$standings" | grep -q "Émilie Durand.*357" || fail "the standings page has no 'Émilie Durand ... 357'"
page_text "$pdf" "$standings" | grep -q "reasons 92 vs 89" || fail "the standings page does not name the tie-break step"

# Each contestant sheet on a page of its own.
sheets=$(page_of "$pdf" 1 "6. Contestant sheets")
teamSheets=$(page_of "$pdf" 1 "7. Team sheets")
count=0
page=$sheets
while [ "$page" -lt "$teamSheets" ]; do
  here=$(page_text "$pdf" "$page" | grep -cE "^ *[0-9]+ .*, division (senior|junior)" || true)
  [ "$here" -le 1 ] || fail "page $page holds $here contestant sheets"
  count=$((count + here))
  page=$((page + 1))
done
[ "$count" -eq 14 ] || fail "the sheets' pages hold $count contestant sheets, not 14"

# Each award on a page of its own, its heading first there but under its
# division's heading, as many pages as the page has awards; its rows in
# large type: the name of the winner of the first (the last line of its
# table) at least 18 points high, where the standings' rows are 10.
awards=$(page_of "$pdf" 1 "8. Awards")
pages=$(page_count "$pdf")
awardPages=0
page=$awards
while [ "$page" -le "$pages" ]; do
  here=$(page_text "$pdf" "$page" | grep -cE "^ *High (individuals|teams)" || true)
  [ "$here" -eq 1 ] || fail "page $page holds $here awards"
  first=$(page_text "$pdf" "$page" | grep -v '^ *$' | grep -vE "^ *(8\. Awards|Division (senior|junior):)" |
    head -n 1 | sed 's/^ *//')
  case $first in
    "High individuals"* | "High teams"*) ;;
    *) fail "page $page does not start with its award: $first" ;;
  esac
  awardPages=$((awardPages + 1))
  page=$((page + 1))
done
[ "$awardPages" -eq "$(grep -c '<div class="part award"' "$scratch/county.html")" ] ||
  fail "the awards take $awardPages pages, not one each"
pdftotext -f "$awards" -l "$awards" -bbox "$pdf" "$scratch/award.html"
height=$(sed -n 's/.*yMin="\([0-9.]*\)".*yMax="\([0-9.]*\)".*>Émilie<.*/\1 \2/p' "$scratch/award.html" |
  awk 'NR == 1 { printf "%d", $2 - $1 }')
[ -n "$height" ] && [ "$height" -ge 18 ] || fail "the awards are printed in type ${height:-of no} points high"

# Every page that holds standings rows holds the standings' headings.
pdf=$scratch/large.pdf
pages=$(page_count "$pdf")
rowPages=0
page=1
while [ "$page" -le "$pages" ]; do
  text=$(page_text "$pdf" "$page")
  if echo "$text" | grep -q "2\. Team standings\|3\. Leaders"; then break; fi
  if echo "$text" | grep -qE "^ *[0-9]+ +[0-9]+ +Contestant [0-9]+ "; then
    rowPages=$((rowPages + 1))
    echo "$text" | grep -qE "^ *Rank +No\. +Name" || fail "page $page holds standings rows without their headings"
  fi
  page=$((page + 1))
done
[ "$rowPages" -ge 2 ] || fail "the standings of 150 contestants take $rowPages page(s), fewer than 2"

# The text of the first element of file $1 that opens with $2 and closes
# with tag $3.
html_text() {
  sed -n "s/.*<$2>\(.*\)<\/$3>.*/\1/p" "$1" | head -n 1
}

# The top margin of every page of provisional results names the contest,
# the banner, and the report the page belongs to (its place among the
# reports' first pages), with the division in the standings.
for contest in county large; do
  pdf=$scratch/$contest.pdf
  title=$(html_text "$scratch/$contest.html" h1 h1)
  banner=$(html_text "$scratch/$contest.html" 'p class="provisional"' p)
  [ -n "$banner" ] || fail "the $contest results are not provisional"
  pages=$(page_count "$pdf")
  page=1
  while [ "$page" -le "$pages" ]; do
    head=$(page_head "$pdf" "$page")
    for text in "$title" "$banner"; do
      echo "$head" | grep -qF "$text" || fail "page $page of the $contest results does not say '$text' at its top"
    done
    page=$((page + 1))
  done
done
pdf=$scratch/county.pdf
pages=$(page_count "$pdf")
page=1
while [ "$page" -le "$pages" ]; do
  report=$(awk -F: -v page="$page" '$1 <= page { report = $2 } END { print report }' "$scratch/starts")
  [ "$page" -lt "$junior" ] && division="Division senior: Senior" || division="Division junior: Junior"
  [ "$page" -lt "$teams" ] && report="$report — $division"
  page_head "$pdf" "$page" | grep -qF "$report" || fail "page $page does not say '$report' at its top"
  page=$((page + 1))
done

# No team's block split across pages: each page of the team standings
# goes on with a team, not with a member, and every team is there.
pdf=$scratch/large.pdf
teamPages=0
page=$(page_of "$pdf" 1 "2. Team standings")
leaders=$(page_of "$pdf" 1 "3. Leaders")
while [ "$page" -lt "$leaders" ]; do
  first=$(page_text "$pdf" "$page" | sed -n '/^ *Rank  *Team/{n;p;q}')
  case $first in
    *Contestant*) fail "page $page starts with a team's member: $first" ;;
  esac
  teamPages=$((teamPages + 1))
  page=$((page + 1))
done
[ "$teamPages" -ge 2 ] || fail "the standings of 38 teams take $teamPages page(s), fewer than 2"
# The team standings' pages only: the leaders and the awards list teams too.
teamRows=$(pdftotext -f "$(page_of "$pdf" 1 "2. Team standings")" -l $((leaders - 1)) -layout "$pdf" - | grep -cE "^ *[0-9]+ +(Clackamas|Deschutes Valley|Multnomah|Umatilla Hills|Klamath Basin|Willamette South) [0-9]+ ")
[ "$teamRows" -eq 38 ] || fail "the team standings show $teamRows teams, not 38"

# No word broken across lines: no word of a PDF that is not a word of its
# page but starts one (the words of the page: its text without the tags),
# but for a break after a hyphen.
for contest in county large kinds; do
  sed -e '/<style>/,/<\/style>/d' -e 's/<[^>]*>/ /g' \
    -e "s/&amp;/\&/g; s/&lt;/</g; s/&gt;/>/g; s/&quot;/\"/g; s/&#39;/'/g" "$scratch/$contest.html" |
    tr -s ' \t' '\n\n' | grep '[[:alpha:]]' | sort -u >"$scratch/words"
  pdftotext -layout "$scratch/$contest.pdf" - | tr -s ' \t\f' '\n\n\n' | grep '[[:alpha:]]' | sort -u >"$scratch/printed"
  broken=$(awk 'NR == FNR { words[$0] = 1; next }
    !($0 in words) && $0 !~ /-$/ {
      for (word in words)
        if (length(word) > length($0) && substr(word, 1, length($0)) == $0) { print $0 " (of " word ")"; exit }
    }' "$scratch/words" "$scratch/printed")
  [ -z "$broken" ] || fail "the $contest results break a word across lines: $broken"
done

# The value of attribute $2 that the test's page $1 gives its body once
# the page it frames has loaded.
measured() {
  browse --allow-file-access-from-files --virtual-time-budget=5000 --dump-dom "file://$1" >"$scratch/phone.dom"
  sed -n "s/.*$2=\"\([^\"]*\)\".*/\1/p" "$scratch/phone.dom"
}

# At a phone's width the page is no wider than the screen: the page in a
# frame 390 pixels wide, measured by a page of the test's own.
for contest in county large; do
  cat >"$scratch/phone-$contest.html" <<PAGE
<!DOCTYPE html><html><body style="margin:0">
<iframe id="page" src="$contest.html" style="width:390px;height:844px;border:0"></iframe>
<script>
document.getElementById("page").addEventListener("load", function () {
  var root = this.contentDocument.documentElement;
  document.body.setAttribute("data-width", root.scrollWidth + " " + root.clientWidth);
});
</script></body></html>
PAGE
  widths=$(measured "$scratch/phone-$contest.html" data-width)
  [ -n "$widths" ] || fail "the phone page of $contest was not measured"
  set -- $widths
  [ "$1" -le "$2" ] || fail "at 390 pixels the $contest page is $1 pixels wide, wider than its $2"
done

# On the sheets at a phone's width, each value sits under its column's
# heading, within its width, or carries the heading before it where the
# heading is folded away: the boxes of the cells' text and of the headings
# as the browser lays them out.
cat >"$scratch/phone-sheets.html" <<'PAGE'
<!DOCTYPE html><html><body style="margin:0">
<iframe id="page" src="county.html" style="width:390px;height:844px;border:0"></iframe>
<script>
document.getElementById("page").addEventListener("load", function () {
  var doc = this.contentDocument, view = this.contentWindow, checked = 0, faults = [];
  ["contestants", "team-sheets"].forEach(function (id) {
    doc.getElementById(id).querySelectorAll("table").forEach(function (table) {
      var headings = table.querySelectorAll("thead th");
      table.querySelectorAll("tbody tr").forEach(function (row) {
        for (var c = 0; c < row.cells.length; c++) {
          var cell = row.cells[c], heading = headings[c];
          if (!cell.textContent) continue;
          ++checked;
          var range = doc.createRange();
          range.selectNodeContents(cell);
          var text = range.getBoundingClientRect(), under = heading.getBoundingClientRect();
          var what = "'" + cell.textContent + "' of " + heading.textContent;
          if (text.width === 0) {
            faults.push(what + " not shown");
          } else if (view.getComputedStyle(heading).display === "none") {
            var label = view.getComputedStyle(cell, "::before").content;
            if (label !== '"' + heading.textContent + ' "') faults.push(what + " named " + label);
          } else if (text.left < under.left - 1 || text.right > under.right + 1 || text.top < under.bottom - 1) {
            faults.push(what + " not under its heading");
          }
        }
      });
    });
  });
  document.body.setAttribute("data-sheets", checked + " " + faults.length + " " + faults.slice(0, 3).join("; "));
});
</script></body></html>
PAGE
sheets=$(measured "$scratch/phone-sheets.html" data-sheets)
[ -n "$sheets" ] || fail "the sheets at a phone's width were not measured"
set -- $sheets
[ "$1" -ge 100 ] || fail "only $1 values of the sheets were measured"
[ "$2" -eq 0 ] || fail "at 390 pixels, $2 values of the sheets are not under their headings: $sheets"

# The contest of every kind of class.
pdftotext -layout "$scratch/kinds.pdf" "$scratch/kinds.txt"
grep -qE "Rank +No\. +Name +Team +Plac\. +Sel\. +Grad\. +Reas\. +Quest\. +Total" "$scratch/kinds.txt" ||
  fail "the standings have no column per kind"
grep -qE "^ *1 +5 +Eve +50 +40 +40 +50 +8 +188" "$scratch/kinds.txt" || fail "no standings row for Eve"
grep -q "selection 40 vs" "$scratch/kinds.txt" || fail "the tie broken by selection is not named"
grep -q "wrong count" "$scratch/kinds.txt" || fail "the card of the wrong count is not shown"
# pdftotext may run the blanks of a cell together.
grep -qE "Ann +1358 +30 .*7 ?8" "$scratch/kinds.txt" || fail "the animals misclassified are not shown"
grep -qE "Dan +3331 +18 .*3 ?5 ?5 ?5" "$scratch/kinds.txt" || fail "the points of each item are not shown"

#!/bin/sh
# Hostile files as the program meets them from the command line: each is
# one message naming its file, status 1, no crash and no wait; a killed run
# leaves nothing that the next one does not clear.
#   sh hostile.sh SOURCE_DIR BINARY_DIR PROGRAM
set -eu
source_dir=$1
program=$3
fixtures=$source_dir/tests/contest/fixtures
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LC_ALL=C.UTF-8 LANGUAGE=

fail() {
  echo "hostile: $*" >&2
  exit 1
}

# A copy of the clean contest, to spoil.
fresh() {
  rm -rf "$scratch/c"
  cp -r "$fixtures/clean" "$scratch/c"
}

# Runs check on the spoiled copy: status 1 and the line given among the
# messages.
expect_check() {
  set +e
  "$program" check "$scratch/c" >"$scratch/out" 2>"$scratch/err"
  code=$?
  set -e
  [ "$code" = 1 ] || fail "$1: check exits $code, not 1: $(cat "$scratch/out" "$scratch/err")"
  grep -qxF "$scratch/c/$2" "$scratch/out" || fail "$1: no '$2' in: $(cat "$scratch/out")"
}

fresh
rm "$scratch/c/cards.csv"
mkfifo "$scratch/c/cards.csv"
expect_check "a FIFO" "cards.csv: error: this is a FIFO, not a regular file"

fresh
ln -sf /dev/zero "$scratch/c/cards.csv"
expect_check "a link to /dev/zero" "cards.csv: error: this is a character device, not a regular file"

# One dotted key of 35000 parts, which toml++ would recurse over.
fresh
awk 'BEGIN { printf "name = \"Deep\"\n"; for (i = 0; i < 35000; i++) printf "%sa", (i ? "." : ""); printf " = 1\n" }' \
  >"$scratch/c/contest.toml"
expect_check "a deep key" "contest.toml:2: error: a dotted key of more than 64 parts"

fresh
printf 'name = "Fair"\ndate = "\\u001b]0;PWNED\\u0007\\u001b[2J"\n[[division]]\nid = "open"\n' >"$scratch/c/contest.toml"
expect_check "escapes in the date" "contest.toml:2: error: 'date' holds a control character or a line break"
grep -q "$(printf '\033')" "$scratch/out" && fail "an escape byte reached the terminal"

fresh
printf 'number,name,division,team,role\n1,Ann \342\200\256nimda,open,,individual\n2,Bob,open,,individual\n' \
  >"$scratch/c/contestants.csv"
expect_check "a bidirectional override" "contestants.csv:2: error: a field holds the invisible character \\u{202e}"

# A run killed outright while it writes (past its file size limit) leaves
# its temporary file; the next run removes it, and keeps the report's mode.
fresh
echo "the report before" >"$scratch/report.txt"
chmod 600 "$scratch/report.txt"
(ulimit -f 1 && exec "$program" results "$scratch/c" --format html -o "$scratch/report.txt") 2>/dev/null &&
  fail "a run past its file size limit was not killed"
ls -A "$scratch" | grep -q '^\.placings-contest-' || fail "the killed run left no temporary file to clear"
"$program" results "$scratch/c" -o "$scratch/report.txt" || fail "the next run failed"
ls -A "$scratch" | grep -q '^\.placings-contest-' && fail "the next run left the killed run's temporary file"
[ "$(stat -c %a "$scratch/report.txt")" = 600 ] || fail "the report lost its mode 600"
exit 0

#!/bin/sh
# The command line of placings-contest as a user meets it: --help and
# --version, the exit statuses, results refused while check finds errors,
# reports written whole or not at all, and the same folder giving the same
# bytes.
#   sh cli.sh SOURCE_DIR BINARY_DIR PROGRAM
set -eu
source_dir=$1
build_dir=$2
program=$3
fixtures=$source_dir/tests/contest/fixtures
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LC_ALL=C.UTF-8 LANGUAGE=

fail() {
  echo "cli: $*" >&2
  exit 1
}

status() {
  set +e
  "$@" >"$scratch/out" 2>"$scratch/err"
  code=$?
  set -e
  echo "$code"
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
[ "$("$program" --version)" = "placings-contest $version" ] || fail "--version does not print 'placings-contest $version'"
[ "$(status "$program" --help)" = 0 ] || fail "--help does not exit 0"
for word in check results init; do grep -q "$word" "$scratch/out" || fail "--help does not name $word"; done

[ "$(status "$program" --frobnicate)" = 2 ] || fail "an unknown option does not exit 2"
[ "$(cat "$scratch/err")" = "placings-contest: unknown argument '--frobnicate' (try 'placings-contest --help')" ] ||
  fail "unexpected message for an unknown option: $(cat "$scratch/err")"
[ "$(status "$program" "$(printf 'a\033[2J\tb')")" = 2 ] || fail "an unknown argument with control codes does not exit 2"
[ "$(cat "$scratch/err")" = "placings-contest: unknown argument 'a\\x1b[2J\\x09b' (try 'placings-contest --help')" ] ||
  fail "an unknown argument's control codes are not shown as \\xHH: $(cat "$scratch/err")"
[ "$(status "$program" check "$fixtures/clean" extra)" = 2 ] || fail "an extra argument does not exit 2"

# A command line that cannot be read: status 2 and one line on standard
# error, in the program's words, with the hint.
expect_usage() {
  message=$1
  shift
  [ "$(status "$program" "$@")" = 2 ] || fail "'$*' does not exit 2"
  [ "$(cat "$scratch/err")" = "placings-contest: $message (try 'placings-contest --help')" ] ||
    fail "unexpected message for '$*': $(cat "$scratch/err")"
  [ ! -s "$scratch/out" ] || fail "'$*' wrote to standard output"
}
expect_usage "a command is needed: check, results, init, enter, reconcile"
expect_usage "results needs DIR" results
expect_usage "--report is given more than once" results "$fixtures/clean" --report standings --report teams
expect_usage "--output is given more than once" results "$fixtures/clean" -o a --output b
expect_usage "--output needs a value" results "$fixtures/clean" --output=
expect_usage "--format needs a value" results "$fixtures/clean" --format
expect_usage "--format does not take 'pdf': text (the default), csv or html" results "$fixtures/clean" --format pdf
expect_usage "--accept-invalid-cards does not take 'abc'" results "$fixtures/clean" --accept-invalid-cards=abc
[ "$(status "$program" results "$fixtures/clean" --format csv)" = 2 ] || fail "csv without --output does not exit 2"

[ "$(status "$program" check "$fixtures/clean")" = 0 ] || fail "check of a clean contest does not exit 0"
[ "$(status "$program" check "$fixtures/errors")" = 1 ] || fail "check of a contest with errors does not exit 1"

# Output that cannot be written is a failure, not a clean check.
if [ -w /dev/full ]; then
  [ "$(status sh -c "\"$program\" check \"$fixtures/clean\" >/dev/full")" = 1 ] ||
    fail "check to a full device does not exit 1"
  [ "$(status sh -c "\"$program\" results \"$fixtures/clean\" >/dev/full")" = 1 ] ||
    fail "results to a full device does not exit 1"
fi

# results refuses while there are errors, and leaves the report in place.
echo "the report before" >"$scratch/report.txt"
[ "$(status "$program" results "$fixtures/errors" --output "$scratch/report.txt")" = 1 ] ||
  fail "results of a contest with errors does not exit 1"
grep -q "cards.csv:7: error: contestant 2, class 1: the card '1124'" "$scratch/err" ||
  fail "results does not list the errors on standard error"
[ "$(cat "$scratch/report.txt")" = "the report before" ] || fail "a refused results touched the report"
[ ! -s "$scratch/out" ] || fail "a refused results wrote to standard output"

# A report that cannot be written is an error, and nothing is left behind;
# the missing folders of its path are made.
echo "a file" >"$scratch/plain"
[ "$(status "$program" results "$fixtures/clean" --output "$scratch/plain/none/report.txt")" = 1 ] ||
  fail "an unwritable report does not exit 1"
grep -q "^placings-contest: $scratch/plain/none: Not a directory" "$scratch/err" ||
  fail "unexpected message for an unwritable report: $(cat "$scratch/err")"
[ "$(status "$program" results "$fixtures/clean" --output "$scratch/none/report.txt")" = 0 ] ||
  fail "the missing folder of a report is not made"

# The same folder gives the same bytes, in every format.
for format in text html; do
  "$program" results "$fixtures/clean" --format "$format" >"$scratch/first.$format"
  "$program" results "$fixtures/clean" --format "$format" --output "$scratch/second.$format"
  cmp -s "$scratch/first.$format" "$scratch/second.$format" || fail "two $format reports of one folder differ"
done
"$program" results "$fixtures/clean" --format csv --output "$scratch/csv1"
"$program" results "$fixtures/clean" --format csv --output "$scratch/csv2"
diff -r "$scratch/csv1" "$scratch/csv2" >/dev/null || fail "two CSV reports of one folder differ"
[ "$(ls "$scratch/csv1" | tr '\n' ' ')" = "awards.csv classes.csv contest.csv histogram.csv individuals.csv leaders.csv sheets.csv teams.csv " ] ||
  fail "unexpected CSV files: $(ls "$scratch/csv1")"
grep -qx "1,2,,,missing" "$scratch/csv1/classes.csv" || fail "the missing card is not in classes.csv"

# "-o -" is standard output for text and HTML, and no file named "-".
for format in text html; do
  (cd "$scratch" && "$program" results "$fixtures/clean" --format "$format" -o - >"$scratch/dash.$format")
  cmp -s "$scratch/first.$format" "$scratch/dash.$format" || fail "-o - does not write the $format report to standard output"
done
[ ! -e "$scratch/-" ] || fail "-o - wrote a file named -"
[ "$(status "$program" results "$fixtures/clean" --format csv -o -)" = 2 ] || fail "csv to -o - does not exit 2"

# init writes the example contest once, and never over a contest.
[ "$(status "$program" init "$scratch/county")" = 0 ] || fail "init does not exit 0"
cp "$scratch/county/cards.csv" "$scratch/cards.before"
[ "$(status "$program" init "$scratch/county")" = 1 ] || fail "a second init over the contest does not exit 1"
cmp -s "$scratch/county/cards.csv" "$scratch/cards.before" || fail "a second init changed the contest"
[ "$(status "$program" check "$scratch/county")" = 0 ] || fail "check of the example does not pass: $(cat "$scratch/out")"
for format in text html; do
  "$program" results "$scratch/county" --format "$format" >"$scratch/county1.$format"
  "$program" results "$scratch/county" --format "$format" >"$scratch/county2.$format"
  cmp -s "$scratch/county1.$format" "$scratch/county2.$format" || fail "two $format reports of the example differ"
done

# Invalid cards stop the results until officials accept their 0.
mkdir "$scratch/invalid"
cp "$fixtures/clean/"* "$scratch/invalid/"
echo "2,1,1124" >>"$scratch/invalid/cards.csv"
[ "$(status "$program" results "$scratch/invalid")" = 1 ] || fail "an invalid card does not stop the results"
[ "$(status "$program" results "$scratch/invalid" --accept-invalid-cards --format csv -o "$scratch/accepted")" = 0 ] ||
  fail "--accept-invalid-cards does not let the results through: $(cat "$scratch/err")"
grep -qx "1,2,1124,0,invalid" "$scratch/accepted/classes.csv" || fail "the accepted card is not scored 0 as invalid"
grep -q "error: contestant 2, class 1: the card '1124'" "$scratch/err" || fail "the accepted card is not listed"

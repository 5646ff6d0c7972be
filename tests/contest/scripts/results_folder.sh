#!/bin/sh
# A results folder holds one whole set of reports, whatever befalls the runs
# that write it: runs killed outright (SIGKILL) at random moments, and runs
# of two contests at once into one folder. A killed run's leftovers go with
# the next run, and files of the user's beside the reports stay.
#   sh results_folder.sh SOURCE_DIR BINARY_DIR PROGRAM
set -eu
source_dir=$1
program=$3
fixtures=$source_dir/tests/contest/fixtures
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LC_ALL=C.UTF-8 LANGUAGE=

fail() {
  echo "results_folder: $*" >&2
  exit 1
}

# A contest large enough that a run spends a while writing: 300
# contestants in 20 teams, each with a card for every one of 8 classes.
big=$scratch/big
mkdir "$big"
printf 'name = "Big"\n\n[[division]]\nid = "open"\nname = "Open"\n' >"$big/contest.toml"
awk 'BEGIN {
  srand(7)
  print "class,name,kind,scale,official,cuts,reasons_scale" > ARGV[1] "/classes.csv"
  for (c = 1; c <= 8; c++) printf "%d,Class %d,placing,50,1234,3-2-5,\n", c, c > ARGV[1] "/classes.csv"
  print "number,name,division,team,role" > ARGV[1] "/contestants.csv"
  print "contestant,class,answer" > ARGV[1] "/cards.csv"
  split("1234 1243 1324 1342 1423 1432 2134 2143 2314 2341 2413 2431 3124 3142 3214 3241 3412 3421 4123 4132 4213 4231 4312 4321", arrangements, " ")
  for (n = 1; n <= 300; n++) {
    printf "%d,Contestant %d,open,Team %d,member\n", n, n, n % 20 > ARGV[1] "/contestants.csv"
    for (c = 1; c <= 8; c++) printf "%d,%d,%s\n", n, c, arrangements[1 + int(rand() * 24)] > ARGV[1] "/cards.csv"
  }
  exit
}' "$big"

# The sets and the page that each run writes alone; how long the big set
# takes, in which the moments of the kills are drawn.
started=$(date +%s%N)
"$program" results "$big" --format csv -o "$scratch/alone-big" 2>/dev/null || fail "the big contest has no results"
span=$((($(date +%s%N) - started) / 1000))
"$program" results "$fixtures/clean" --format csv --report standings,teams -o "$scratch/alone-clean" 2>/dev/null ||
  fail "the clean contest has no results"
"$program" results "$big" --format html -o "$scratch/alone.html" 2>/dev/null || fail "the big contest has no page"

# Starts run number $1 of the three kinds into the folder $2, in the
# background; its errors go to the file $3 if one is given.
start_run() {
  errors=${3:-/dev/null}
  case $(($1 % 3)) in
  0) "$program" results "$big" --format csv -o "$2/out" 2>"$errors" & ;;
  1) "$program" results "$fixtures/clean" --format csv --report standings,teams -o "$2/out" 2>"$errors" & ;;
  2) "$program" results "$big" --format html -o "$2/results.html" 2>"$errors" & ;;
  esac
}

# The folder holds one whole set: every file of one of the runs, each as
# that run writes it alone (the set's mark too); the page, if there is one,
# is whole.
holds_one_set() {
  diff -r "$1/out" "$scratch/alone-big" >/dev/null 2>&1 || diff -r "$1/out" "$scratch/alone-clean" >/dev/null 2>&1 ||
    fail "$2: $1/out holds no whole set: $(ls -A "$1/out" 2>&1 | tr '\n' ' ')"
  [ ! -e "$1/results.html" ] || cmp -s "$1/results.html" "$scratch/alone.html" || fail "$2: the page is not whole"
}

leftovers() {
  ls -A "$1" | grep '^\.placings-contest-' || true
}

# The user's files beside the reports, which no run removes.
users_files() {
  echo "the user's backup" >"$1/out.tmp-backup"
  echo "the user's copy" >"$1/results.html.tmp-backup"
}
users_files_kept() {
  [ "$(cat "$1/out.tmp-backup")" = "the user's backup" ] && [ "$(cat "$1/results.html.tmp-backup")" = "the user's copy" ] ||
    fail "a file of the user's beside the reports was changed or removed"
}

# $2 runs, numbered from 0, each with a moment in seconds drawn from the
# sequence of seed $1, from 0 to a little after the time the big set takes.
moments() {
  awk -v seed="$1" -v count="$2" -v span="$span" \
    'BEGIN { srand(seed); for (i = 0; i < count; i++) printf "%d %.6f\n", i, rand() * span * 1.2 / 1e6 }'
}

# Runs killed at moments drawn from a seeded sequence, from their start to
# a little after the time the big set takes, into a folder that holds an
# earlier set; every fifth run is left to end, and removes what the killed
# ones left.
killed=$scratch/killed
mkdir "$killed"
users_files "$killed"
"$program" results "$big" --format csv -o "$killed/out" 2>/dev/null
moments 2026 90 >"$scratch/moments"
while read -r run moment; do
  start_run "$run" "$killed"
  pid=$!
  if [ $((run % 5)) = 4 ]; then
    wait "$pid" || fail "run $run, not killed, failed"
    [ -z "$(leftovers "$killed")" ] || fail "run $run left leftovers in place: $(leftovers "$killed")"
  else
    sleep "$moment"
    kill -KILL "$pid" 2>/dev/null || true
    { wait "$pid"; } 2>/dev/null || true
  fi
  holds_one_set "$killed" "run $run killed after ${moment}s"
done <"$scratch/moments"
users_files_kept "$killed"

# Runs ended by SIGTERM at such moments remove what they were writing
# before they go: they leave one whole set and nothing beside it.
moments 2027 30 >"$scratch/moments"
while read -r run moment; do
  start_run "$run" "$killed"
  pid=$!
  sleep "$moment"
  kill -TERM "$pid" 2>/dev/null || true
  { wait "$pid"; } 2>/dev/null || true
  holds_one_set "$killed" "run $run ended by SIGTERM after ${moment}s"
  [ -z "$(leftovers "$killed")" ] || fail "run $run ended by SIGTERM left $(leftovers "$killed")"
done <"$scratch/moments"
users_files_kept "$killed"

# Runs of two contests at once into one folder, each run waiting for the
# one before it, and pages written beside the sets, which remove leftovers
# there as the sets are made and replaced: every run ends well, and the
# folder with one whole set. More runs than most machines have cores run
# at once, so that each is cut off at any of its steps and meets the
# others there. Every run of a round ends before a failure is told, with
# the failed runs' messages, as removing the folder under live runs would
# fail them too.
together=$scratch/together
mkdir "$together"
users_files "$together"
runs=$(seq 0 47)
for round in $(seq 10); do
  pids=
  for run in $runs; do
    start_run "$run" "$together" "$scratch/errors.$run"
    pids="$pids $!"
  done
  failed=
  set -- $pids
  for run in $runs; do
    wait "$1" || failed="$failed$(printf '\n  run %s: %s' "$run" "$(tail -n 1 "$scratch/errors.$run")")"
    shift
  done
  [ -z "$failed" ] || fail "round $round: runs beside others failed:$failed"
  holds_one_set "$together" "round $round"
  [ -z "$(leftovers "$together")" ] || fail "round $round left leftovers: $(leftovers "$together")"
done
users_files_kept "$together"
exit 0

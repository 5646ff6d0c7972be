#!/bin/sh
# Holds the sources to the map of layers: each file of src/ includes only
# headers of its own layer and of the layers below it, bottom up
#   common, platform, console, record, scoring, dialogs, program, main
# (main: the files directly in src/). Besides:
#   - record/ and scoring/ use nothing of platform/ or console/;
#   - console/ uses of platform/ only its interface, platform/platform.h;
#   - common/ holds only what both programs use: each of its headers is
#     included by a file that placings is built from (any layer but
#     contest/) and by one that the contest tool is built from (contest/,
#     or console/ and platform/, which it links for its entry console);
#   - contest/, the contest tool, uses only common/, scoring/pair_order.h
#     and itself, and nothing else includes it; inside it each stage uses
#     only model/ and the stages before it, in the order they run
#       model, read, check, score, report, output, enter
#     and main.cpp and commands.cpp, directly in contest/, use them all;
#     enter/, the entry console, alone uses placings' console/ and
#     platform/ besides, and nothing of the layers above them;
#   - report/ reads the resolved contest of score/ and the model alone:
#     nothing of read/ or check/;
#   - enter/ shows and compares what the resolved contest holds: of check/,
#     only the rules of an entry (entry_rules) and the files' loading
#     (entry_files) use anything;
#   - <termios.h> is included in platform/ alone.
#   sh layers.sh SOURCE_DIR [BINARY_DIR]
set -eu
src=$1/src
[ -d "$src" ] || { echo "layers: no $src" >&2; exit 1; }

# One awk sees every file, so that at its end it knows who includes each
# header of common/; a list too long for one command line fails loudly.
IFS='
'
set -f
awk -v src="$src/" '
function layerOf(path,    slash) {
  slash = index(path, "/")
  return slash == 0 ? "main" : substr(path, 1, slash - 1)
}
# The stage of a file of contest/ ("" for those directly in it).
function stageOf(path,    rest, slash) {
  rest = substr(path, length("contest/") + 1)
  slash = index(rest, "/")
  return slash == 0 ? "" : substr(rest, 1, slash - 1)
}
function fail(message) {
  print FILENAME ":" FNR ": " message > "/dev/stderr"
  broken = 1
}
BEGIN {
  split("common platform console record scoring dialogs program main", order, " ")
  for (k in order) rank[order[k]] = k
  rank["contest"] = 0
  split("model read check score report output enter", stages, " ")
  for (k in stages) stageRank[stages[k]] = k
}
FNR == 1 {
  own = layerOf(substr(FILENAME, length(src) + 1))
  if (!(own in rank)) fail("src/" own "/ is not a layer of the map")
  ownStage = own == "contest" ? stageOf(substr(FILENAME, length(src) + 1)) : ""
  if (own == "common" && FILENAME ~ /\.h$/) commonHeaders[substr(FILENAME, length(src) + 1)] = FILENAME
  if (ownStage != "" && !(ownStage in stageRank)) fail("src/contest/" ownStage "/ is not a stage of the contest tool")
}
/^[ \t]*#[ \t]*include[ \t]*</ {
  if ($0 ~ /<termios\.h>/ && own != "platform") fail("includes <termios.h>, which only platform/ may")
  next
}
/^[ \t]*#[ \t]*include[ \t]*"/ {
  header = $0
  sub(/^[^"]*"/, "", header)
  sub(/".*$/, "", header)
  target = layerOf(header)
  if (target == "common" && own != "common") {
    if (own != "contest") inPlacings[header] = 1
    if (own == "contest" || own == "console" || own == "platform") inContestTool[header] = 1
  }
  if (!(own in rank)) {
    next
  } else if (!(target in rank)) {
    fail("includes \"" header "\", in no layer of the map")
  } else if (own == "contest") {
    if ((target == "console" || target == "platform") && ownStage != "enter")
      fail("includes \"" header "\": of the contest tool only enter/ uses console/ and platform/")
    else if (target != "contest" && target != "common" && target != "console" && target != "platform" &&
             header != "scoring/pair_order.h")
      fail("includes \"" header "\": the contest tool uses only common/, scoring/pair_order.h and itself")
    else if (target == "contest" && ownStage != "") {
      stage = stageOf(header)
      if (stage == "")
        fail("includes \"" header "\": the stages do not use the command line")
      else if (stage != "model" && stageRank[stage] > stageRank[ownStage])
        fail("includes \"" header "\": " ownStage "/ runs before " stage "/")
      else if (ownStage == "report" && (stage == "read" || stage == "check"))
        fail("includes \"" header "\": report/ reads the resolved contest, nothing of " stage "/")
      else if (ownStage == "enter" && stage == "check" && FILENAME !~ /\/enter\/entry_(rules|files)\.(h|cpp)$/)
        fail("includes \"" header "\": enter/ shows the resolved contest; only its rules and the loading of its files use check/")
    }
  } else if (target == "contest") {
    fail("includes \"" header "\": nothing but the contest tool uses contest/")
  } else if (rank[target] > rank[own]) {
    fail("includes \"" header "\", a header of " target "/, above " own "/")
  } else if ((own == "record" || own == "scoring") && (target == "platform" || target == "console")) {
    fail("includes \"" header "\": " own "/ uses nothing of platform/ or console/")
  } else if (own == "console" && target == "platform" && header != "platform/platform.h") {
    fail("includes \"" header "\": console/ uses of platform/ only platform/platform.h")
  }
}
END {
  for (header in commonHeaders) {
    if (!(header in inPlacings))
      print commonHeaders[header] ": placings includes it nowhere; what only the contest tool uses belongs in contest/" > "/dev/stderr"
    if (!(header in inContestTool))
      print commonHeaders[header] ": the contest tool includes it nowhere, nor console/ or platform/, which it links; " \
            "what only placings uses belongs in a layer of its own" > "/dev/stderr"
    if (!(header in inPlacings) || !(header in inContestTool)) broken = 1
  }
  exit broken
}
' $(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

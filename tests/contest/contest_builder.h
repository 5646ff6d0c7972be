// Small contests written as the texts of their files, read, checked and
// scored in memory, so that a test shows the rows it is about.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "contest/check/contest_check.h"
#include "contest/model/contest_model.h"
#include "contest/model/diagnostics.h"
#include "contest/read/contest_files.h"
#include "contest/read/contest_reader.h"
#include "contest/score/answer_scores.h"
#include "contest/score/histograms.h"
#include "contest/score/resolve_contest.h"

namespace placings::contest::testing {

// The resolved contest names its model, which moves with it.
struct Scored {
  Contest contest;
  Diagnostics diagnostics;
  ContestIndex index;
  ResolvedContest resolved;

  Scored() = default;
  Scored(Scored&& other) noexcept { *this = std::move(other); }
  Scored& operator=(Scored&& other) noexcept {
    contest = std::move(other.contest);
    diagnostics = std::move(other.diagnostics);
    index = std::move(other.index);
    resolved = std::move(other.resolved);
    resolved.contest = &contest;
    return *this;
  }
};

inline Scored scoreFiles(const ContestFiles& files) {
  Scored scored;
  scored.contest = readContest(files, scored.diagnostics);
  scored.index = checkContest(scored.contest, scored.diagnostics);
  AnswerScores answers = scoreAnswers(scored.contest, scored.index);
  reportInvalidCards(scored.contest, scored.index, answers, scored.diagnostics);
  scored.resolved = resolveContest(scored.contest, scored.index, std::move(answers));
  return scored;
}

// Every message, as check prints them without a folder, one per line.
inline std::string messages(const Diagnostics& diagnostics) {
  std::string text;
  for (const std::string& line : formatDiagnostics("", diagnostics)) text += line + "\n";
  return text;
}

// The error of a quote inside a field that is not written in quotes, after
// its file, line and "error: ".
inline const std::string strayQuote =
    "a stray quote: a field that holds a quote is written in quotes, its quotes doubled, as "
    "\"Bob \"\"Bud\"\" Lee\"";

// The contestant result of a number.
inline const ContestantResult& resultOf(const Scored& scored, long number) {
  for (const ContestantResult& result : scored.resolved.contestants) {
    if (scored.contest.contestants[result.contestant].number == number) return result;
  }
  throw std::out_of_range("no contestant " + std::to_string(number));
}

// The histograms of the placing and selection classes that count, in file order.
inline std::vector<Histogram> histogramsOf(const Scored& scored) {
  std::vector<Histogram> histograms;
  for (std::size_t c = 0; c < scored.contest.classes.size(); ++c) {
    const ClassKind kind = scored.contest.classes[c].kind;
    if (scored.resolved.classes[c].counted && (kind == ClassKind::placing || kind == ClassKind::selection))
      histograms.push_back(histogramOf(scored.resolved, c));
  }
  return histograms;
}

inline const char* const placingHeader = "class,name,kind,scale,official,cuts,reasons_scale\n";
inline const char* const contestantHeader = "number,name,division,team,role\n";
inline const char* const cardHeader = "contestant,class,answer\n";
inline const char* const reasonsHeader = "contestant,class,score\n";

// The files of a contest of one cards.csv and, when given, one reasons.csv.
inline ContestFiles wholeFiles(std::string settings, std::string classes, std::string contestants,
                               std::string cards, std::optional<std::string> reasons = std::nullopt) {
  ContestFiles files{
      std::move(settings), std::move(classes), std::move(contestants), {{cardsFileName, std::move(cards)}}};
  if (reasons) files.reasons.push_back({reasonsFileName, std::move(*reasons)});
  return files;
}

// A contest of one division "d" with the given settings lines (name, teams
// and tie-breaks) and rows after each file's header.
inline ContestFiles contestFiles(const std::string& settingsLines, const std::string& classRows,
                                 const std::string& contestantRows, const std::string& cardRows,
                                 const std::string& reasonsRows = "") {
  return wholeFiles("name = \"Test\"\n" + settingsLines + "\n[[division]]\nid = \"d\"\nname = \"Division\"\n",
                    placingHeader + classRows, contestantHeader + contestantRows, cardHeader + cardRows,
                    reasonsHeader + reasonsRows);
}

}  // namespace placings::contest::testing

namespace placings::contest {

// The lines of a text, without their ends.
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace placings::contest

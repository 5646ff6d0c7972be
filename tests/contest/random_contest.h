// A random contest for the properties that hold of every contest: its
// files as texts, with what they say kept aside for an independent
// recomputation. Drawn with rapidcheck, inside a property.
#pragma once

#include <rapidcheck.h>

#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "contest/model/hundredths.h"
#include "contest/read/contest_files.h"
#include "contest_builder.h"

namespace placings::contest::testing {

// A random contest as file texts, with what the files say kept aside for
// an independent recomputation.
struct RandomContest {
  // A class of cuts.size() + 1 animals, since a cut lies between two neighbouring places: three
  // cuts mean four animals.
  struct PlacingClass {
    std::vector<int> cuts;  // hundredths, top gap first
    int scale;
    bool reasons;
  };
  std::vector<PlacingClass> placingClasses;
  std::string key;
  int pointsEach = 0;
  long counted = 3;
  // Per contestant: team (or -1), per placing class the answer as a
  // permutation of places (empty: blank, none: missing), reasons, questions.
  struct Entry {
    // -1 makes the entry an individual whatever alternate says; 0 to 2 become the teams T0 to T2.
    int team;
    bool alternate;
    std::vector<std::optional<std::vector<int>>> answers;
    std::vector<int> reasons;
    std::optional<std::string> questions;
  };
  std::vector<Entry> entries;
};

// Index 0 is the animal officially placed first: filesOf writes the official order as A, B, C and
// so on, so the answer {1, 0, 2} becomes BAC.
inline std::string identifier(int place) { return std::string(1, static_cast<char>('A' + place)); }

// Call this only inside a rapidcheck property, since dereferencing a generator draws from the
// running case. The upper bound of inRange is exclusive.
inline RandomContest pickContest() {
  RandomContest contest;
  const int classCount = *rc::gen::inRange(1, 4);
  for (int c = 0; c < classCount; ++c) {
    // Three to seven animals, with n - 1 cuts of 0 to 1000 hundredths, so zero cuts and equal cuts
    // can come up.
    const int n = *rc::gen::inRange(3, 8);
    RandomContest::PlacingClass placing{
        *rc::gen::container<std::vector<int>>(n - 1, rc::gen::inRange(0, 1001)), *rc::gen::inRange(1, 10001),
        *rc::gen::arbitrary<bool>()};
    contest.placingClasses.push_back(placing);
  }
  contest.key =
      *rc::gen::container<std::string>(*rc::gen::inRange(1, 8), rc::gen::element('A', 'B', 'C', 'D'));
  contest.pointsEach = *rc::gen::inRange(1, 500);
  contest.counted = *rc::gen::inRange(1, 5);
  const int people = *rc::gen::inRange(1, 16);
  for (int p = 0; p < people; ++p) {
    RandomContest::Entry entry{*rc::gen::inRange(-1, 3), *rc::gen::arbitrary<bool>(), {}, {}, {}};
    for (const auto& placing : contest.placingClasses) {
      const int n = static_cast<int>(placing.cuts.size()) + 1;
      std::vector<int> places(static_cast<std::size_t>(n));
      std::iota(places.begin(), places.end(), 0);
      const int kind = *rc::gen::inRange(0, 10);
      if (kind == 0) {
        entry.answers.push_back(std::nullopt);
      } else if (kind == 1) {
        entry.answers.push_back(std::vector<int>{});
      } else {
        // A Fisher-Yates shuffle: position i swaps with one drawn from 0 to i, itself included, so
        // places stays a permutation. With n = 3 the 3 * 2 possible draws reach all 6 orders.
        for (int i = n - 1; i > 0; --i) std::swap(places[i], places[*rc::gen::inRange(0, i + 1)]);
        entry.answers.push_back(places);
      }
      // Drawn even for a missing card or a class without reasons, so that reasons and answers
      // share the class index. The largest, 5000 hundredths, equals the scale of 50 that filesOf
      // writes.
      entry.reasons.push_back(*rc::gen::inRange(0, 5001));
    }
    // A zero leaves the questions card missing. Otherwise its length runs from 0 to that of the
    // key, so a card may be blank or stop short, but has no answers past the key.
    if (*rc::gen::inRange(0, 5) != 0) {
      entry.questions = *rc::gen::container<std::string>(
          static_cast<std::size_t>(*rc::gen::inRange(0, static_cast<int>(contest.key.size()) + 1)),
          rc::gen::element('A', 'B', 'C', 'D'));
    }
    contest.entries.push_back(entry);
  }
  return contest;
}

inline ContestFiles filesOf(const RandomContest& contest) {
  // The helper's texts already hold their header rows, so the rows below must be appended and not
  // assigned.
  ContestFiles files = contestFiles("[teams]\ncounted = " + std::to_string(contest.counted), "", "", "", "");
  for (std::size_t c = 0; c < contest.placingClasses.size(); ++c) {
    const auto& placing = contest.placingClasses[c];
    std::string official;
    std::string cuts;
    // The bound is inclusive because there is one more animal than there are cuts.
    for (std::size_t i = 0; i <= placing.cuts.size(); ++i) official += identifier(static_cast<int>(i));
    for (int cut : placing.cuts) cuts += (cuts.empty() ? "" : "-") + formatHundredths(cut);
    files.classes += "P" + std::to_string(c) + ",Class,placing," + formatHundredths(placing.scale) + "," +
                     official + "," + cuts + "," + (placing.reasons ? "50" : "") + "\n";
  }
  files.classes +=
      "Q,Questions,questions," + formatHundredths(contest.pointsEach) + "," + contest.key + ",,\n";
  for (std::size_t p = 0; p < contest.entries.size(); ++p) {
    const auto& entry = contest.entries[p];
    const std::string number = std::to_string(p + 1);
    const std::string team = entry.team < 0 ? "" : "T" + std::to_string(entry.team);
    files.contestants += number + ",Name " + number + ",d," + team + "," +
                         (entry.team < 0    ? "individual"
                          : entry.alternate ? "alternate"
                                            : "member") +
                         "\n";
    for (std::size_t c = 0; c < entry.answers.size(); ++c) {
      const std::string classId = "P" + std::to_string(c);
      // A missing card gives no row, a blank one a row with an empty answer. The reasons row below
      // does not depend on the card, only on the class taking reasons.
      if (entry.answers[c]) {
        std::string answer;
        for (int place : *entry.answers[c]) answer += identifier(place);
        files.cards[0].text += number + "," + classId + "," + answer + "\n";
      }
      if (contest.placingClasses[c].reasons) {
        files.reasons[0].text += number + "," + classId + "," + formatHundredths(entry.reasons[c]) + "\n";
      }
    }
    if (entry.questions) files.cards[0].text += number + ",Q," + *entry.questions + "\n";
  }
  return files;
}

}  // namespace placings::contest::testing

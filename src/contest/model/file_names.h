// The names of the files of a contest folder, which the messages name.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace placings::contest {

inline constexpr const char* settingsFileName = "contest.toml";
inline constexpr const char* classesFileName = "classes.csv";
inline constexpr const char* contestantsFileName = "contestants.csv";
inline constexpr const char* cardsFileName = "cards.csv";
inline constexpr const char* reasonsFileName = "reasons.csv";

// The five names, in the order their messages are listed.
inline const std::array<std::string, 5>& contestFileNames() {
  static const std::array<std::string, 5> names{settingsFileName, classesFileName, contestantsFileName,
                                                cardsFileName, reasonsFileName};
  return names;
}

// Whether the name is one of a station's files of that kind, KIND-NAME.csv
// (cards-a.csv for the cards of station a).
inline bool isStationFileName(std::string_view name, std::string_view kind) {
  return name.size() > kind.size() + 5 && name.substr(0, kind.size()) == kind && name[kind.size()] == '-' &&
         name.substr(name.size() - 4) == ".csv";
}

// Whether the reading of a contest folder takes the file of that name.
inline bool isContestFileName(std::string_view name) {
  const auto& names = contestFileNames();
  return std::find(names.begin(), names.end(), name) != names.end() || isStationFileName(name, "cards") ||
         isStationFileName(name, "reasons");
}

}  // namespace placings::contest

// The names of the files of a contest folder, which the messages name.
#pragma once

#include <array>
#include <string>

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

}  // namespace placings::contest

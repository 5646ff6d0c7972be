// Names for parameterised tests whose parameter is an entry.
#pragma once

#include <string>
#include <string_view>

namespace placings::testing {

// gtest and CTest take only letters, digits and '_' in a test name, so every
// other character of the entry is spelled out: "12 " gives "12_blank", "3E-5"
// gives "3E_minus_5". (gtest refuses two equal names in one suite when it
// starts, so a clash cannot go unseen.)
inline std::string spelledEntry(std::string_view entry) {
  if (entry.empty()) return "empty";
  std::string name;
  for (const char c : entry) {
    const bool letterOrDigit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (letterOrDigit) {
      name += c;
      continue;
    }
    std::string spelled;
    switch (c) {
      case ' ':
        spelled = "blank";
        break;
      case '.':
        spelled = "point";
        break;
      case '-':
        spelled = "minus";
        break;
      case '+':
        spelled = "plus";
        break;
      case '/':
        spelled = "slash";
        break;
      case ':':
        spelled = "colon";
        break;
      case '@':
        spelled = "at";
        break;
      case '[':
        spelled = "bracket";
        break;
      case '{':
        spelled = "brace";
        break;
      case '`':
        spelled = "backquote";
        break;
      default: {
        constexpr char hexDigits[] = "0123456789ABCDEF";
        const auto byte = static_cast<unsigned char>(c);
        spelled = std::string("x") + hexDigits[byte >> 4] + hexDigits[byte & 0xF];
      }
    }
    if (!name.empty() && name.back() != '_') name += '_';
    name += spelled + '_';
  }
  if (name.back() == '_') name.pop_back();
  return name;
}

// "entry_35" rather than "35", which would read as the index of the case.
inline std::string entryTestName(std::string_view entry) { return "entry_" + spelledEntry(entry); }

}  // namespace placings::testing

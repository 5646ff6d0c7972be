// Exact decimals in hundredths, and the text helpers that lay out UTF-8
// names by their display width and split placings into identifiers.
#include "contest/model/text.h"

#include <gtest/gtest.h>

#include "contest/model/hundredths.h"

namespace placings::contest {
namespace {

struct DecimalCase {
  const char* text;
  std::optional<Hundredths> value;
};

TEST(Hundredths, ParsesAtMostTwoDecimalsExactly) {
  const std::vector<DecimalCase> cases{{"0", 0},
                                       {"12", 1200},
                                       {"12.5", 1250},
                                       {"12.25", 1225},
                                       {"0.01", 1},
                                       {".5", 50},
                                       {"999999999.99", 99999999999},
                                       {"12.255", std::nullopt},
                                       {"12.", std::nullopt},
                                       {"", std::nullopt},
                                       {".", std::nullopt},
                                       {"-1", std::nullopt},
                                       {"+1", std::nullopt},
                                       {"1e2", std::nullopt},
                                       {"1,5", 150},
                                       {" 1", std::nullopt},
                                       {"1000000000", std::nullopt}};
  for (const DecimalCase& c : cases) EXPECT_EQ(parseHundredths(c.text), c.value) << "'" << c.text << "'";
}

TEST(Hundredths, FormatsTheShortestDecimal) {
  const std::vector<std::pair<Hundredths, const char*>> cases{
      {0, "0"}, {1200, "12"}, {1250, "12.5"}, {1225, "12.25"}, {5, "0.05"}, {-350, "-3.5"}, {-7, "-0.07"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(formatHundredths(value), text) << value;
}

TEST(DisplayWidth, CountsColumnsNotBytes) {
  EXPECT_EQ(displayWidth("Zoë"), 3u);
  EXPECT_EQ(displayWidth("Zoe\xCC\x88"), 3u) << "a combining diaeresis takes no column";
  EXPECT_EQ(displayWidth("\xE7\x94\xB0\xE4\xB8\xAD"), 4u) << "two wide characters";
  EXPECT_EQ(padRight("Zoë", 5), "Zoë  ");
  EXPECT_EQ(padLeft("Zoë", 5), "  Zoë");
}

TEST(DisplayWidth, FittingCutsAtACharacterAndMarksTheCut) {
  EXPECT_EQ(fitToWidth("Émilie Durand", 13), "Émilie Durand");
  EXPECT_EQ(fitToWidth("Émilie Durand", 8), "Émilie ~");
  EXPECT_EQ(fitToWidth("Zoe\xCC\x88 Martin", 4), "Zoe\xCC\x88~") << "the mark stays with its letter";
  EXPECT_EQ(fitToWidth("\xE7\x94\xB0\xE4\xB8\xAD", 3), "\xE7\x94\xB0~");
  EXPECT_EQ(fitToWidth("\xE7\x94\xB0\xE4\xB8\xAD", 2), " ~")
      << "a wide character that does not fit leaves a blank";
  EXPECT_EQ(displayWidth(padRight("\xE7\x94\xB0\xE4\xB8\xAD\xE7\x94\xB0", 4)), 4u);
}

TEST(Identifiers, SplitByCommasOrBlanksElseByCharacter) {
  using Ids = std::vector<std::string>;
  EXPECT_EQ(splitIdentifiers("1234"), (Ids{"1", "2", "3", "4"}));
  EXPECT_EQ(splitIdentifiers(" B1, B3,B2 ,B4 "), (Ids{"B1", "B3", "B2", "B4"}));
  EXPECT_EQ(splitIdentifiers("A C B"), (Ids{"A", "C", "B"}));
  EXPECT_EQ(splitIdentifiers("ÉAB"), (Ids{"É", "A", "B"}));
  EXPECT_EQ(splitIdentifiers(""), Ids{});
  EXPECT_EQ(joinIdentifiers({"1", "2", "3"}), "123");
  EXPECT_EQ(joinIdentifiers({"B1", "B2", "B3"}), "B1,B2,B3");
}

TEST(Text, Utf8ValidityAndControlCharacters) {
  constexpr std::size_t valid = std::string_view::npos;
  EXPECT_EQ(firstInvalidUtf8("Núñez"), valid);
  EXPECT_EQ(firstInvalidUtf8("N\xFA\xF1"
                             "ez"),
            1u)
      << "Latin-1 bytes";
  EXPECT_EQ(firstInvalidUtf8("ab\xC0\xAF"), 2u) << "an overlong form";
  EXPECT_EQ(firstInvalidUtf8("\xED\xA0\x80"), 0u) << "a surrogate";
  EXPECT_EQ(firstInvalidUtf8("é\xE2\x82"), 2u) << "a cut sequence";
  EXPECT_EQ(firstRefusedCharacter("Núñez"), valid);
  // The ASCII controls, DEL and U+0080 to U+009F: the one-byte CSI of U+009B
  // is a command to some terminals.
  const std::vector<std::pair<std::string, std::size_t>> controls{
      {"a\tb", 1}, {"\x1b[31m", 0}, {"ab\x7f", 2}, {"\u009B31m", 0}};
  for (const auto& [text, at] : controls) {
    EXPECT_EQ(firstRefusedCharacter(text), at) << printable(text);
    EXPECT_TRUE(isControlCharacterAt(text, at)) << printable(text);
  }
}

TEST(Text, InvisibleFormatCharactersAreRefusedAndShownByTheirNumber) {
  const std::vector<std::pair<std::string, std::size_t>> refused{
      {"ab\xE2\x80\xAA", 2},    // U+202A, the first bidirectional embedding
      {"\xE2\x80\xAE", 0},      // U+202E, the override that shows text backwards
      {"x\xE2\x81\xA6", 1},     // U+2066, the first isolate
      {"x\xE2\x81\xA9", 1},     // U+2069, the last
      {"a\xE2\x80\x8B", 1},     // U+200B, a zero-width space
      {"a\xE2\x80\xA8", 1},     // U+2028, a line separator
      {"\xEF\xBB\xBF", 0},      // U+FEFF inside a field
      {"é\xC2\xAD", 2},         // U+00AD, the soft hyphen
      {"\xF3\xA0\x81\x81", 0},  // U+E0041, a tag
      {"a\x1b", 1},
      {"a\xC2\x85", 1},
  };
  for (const auto& [text, at] : refused) EXPECT_EQ(firstRefusedCharacter(text), at) << printable(text);
  // Their neighbours pass: U+2027, U+2065, U+202F, a no-break space, a wide letter.
  for (const char* text :
       {"Zoë Núñez", "\xE2\x80\xA7", "\xE2\x81\xA5", "\xE2\x80\xAF", "\xC2\xA0", "\xE7\x94\xB0", ""})
    EXPECT_EQ(firstRefusedCharacter(text), std::string_view::npos) << printable(text);
  EXPECT_EQ(printable("Ann \xE2\x80\xAE"
                      "321\x1b[2J\xC2\xAD"),
            "Ann \\u{202e}321\\x1b[2J\\u{ad}");
  EXPECT_EQ(printable("\xF3\xA0\x81\x81Zoë"), "\\u{e0041}Zoë");
}

}  // namespace
}  // namespace placings::contest

// Exact decimals in hundredths, and the text helpers that lay out UTF-8
// names by their display width and split placings into identifiers.
#include "contest/model/text.h"

#include <gtest/gtest.h>

#include "contest/model/hundredths.h"

namespace placings::contest {
namespace {

// Checks the conversion between decimal text and integer hundredths, and the helpers that measure,
// pad, cut, split and validate UTF-8 text. Parsing is strict and yields no value for text it
// refuses, while formatting also handles negative amounts. The layout helpers count display
// columns, the validity check reports byte offsets, and splitting works on whole characters.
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

// Trailing zeros go, so 1250 gives 12.5. The sign of -7 needs care: integer division by 100 gives
// 0, which has lost it.
TEST(Hundredths, FormatsTheShortestDecimal) {
  const std::vector<std::pair<Hundredths, const char*>> cases{
      {0, "0"}, {1200, "12"}, {1250, "12.5"}, {1225, "12.25"}, {5, "0.05"}, {-350, "-3.5"}, {-7, "-0.07"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(formatHundredths(value), text) << value;
}

// The columns of Unicode's data as utf8proc gives them, whatever the
// script: marks and joiners none, wide and full-width characters and
// emoji two.
TEST(DisplayWidth, CountsColumnsNotBytes) {
  const std::vector<std::pair<std::string, std::size_t>> cases{
      {"Zoë Núñez", 9},
      {"Zoe\u0308", 3},                                   // a combining diaeresis
      {"\u7530\u4E2D", 4},                                // CJK ideographs
      {"\uAE40\uBBFC\uC900", 6},                          // Hangul syllables
      {"\uFF32\uFF49\uFF44\uFF47\uFF45", 10},             // full-width letters
      {"\u0E1C\u0E39\u0E49\u0E43\u0E2B\u0E0D\u0E48", 4},  // Thai, its vowel and tone marks over the letters
      {"\u0928\u092E\u0938\u094D\u0924\u0947", 4},        // Devanagari, a virama and a vowel sign
      {"\u0645\u06CC\u200C\u062E", 3},                    // a joiner between letters
      {"\U0001F680", 2},                                  // an emoji
      {"\U0001F600 \U0001F9D1", 5},
      {"\u2764", 1},                // a pictograph shown as text
      {"\U0001F1EB\U0001F1F7", 2},  // a flag: two regional indicators
  };
  for (const auto& [text, width] : cases) EXPECT_EQ(displayWidth(text), width) << text;
  EXPECT_EQ(padRight("Zoë", 5), "Zoë  ");
  EXPECT_EQ(padLeft("Zoë", 5), "  Zoë");
  EXPECT_EQ(padRight("\U0001F680!", 4), "\U0001F680! ");
}

TEST(DisplayWidth, FittingCutsBetweenGraphemesAndMarksTheCut) {
  EXPECT_EQ(fitToWidth("Émilie Durand", 13), "Émilie Durand");
  EXPECT_EQ(fitToWidth("Émilie Durand", 8), "Émilie ~");
  EXPECT_EQ(fitToWidth("Zoe\xCC\x88 Martin", 4), "Zoe\xCC\x88~") << "the mark stays with its letter";
  EXPECT_EQ(fitToWidth("\u0E1C\u0E39\u0E49\u0E43\u0E2B\u0E0D", 3), "\u0E1C\u0E39\u0E49\u0E43~")
      << "two marks stay with their letter";
  EXPECT_EQ(fitToWidth("\xE7\x94\xB0\xE4\xB8\xAD", 3), "\xE7\x94\xB0~");
  EXPECT_EQ(fitToWidth("\xE7\x94\xB0\xE4\xB8\xAD", 2), " ~")
      << "a wide character that does not fit leaves a blank";
  EXPECT_EQ(fitToWidth("\U0001F1EB\U0001F1F7 France", 2), " ~") << "a flag is not cut in half";
  EXPECT_EQ(fitToWidth("\U0001F1EB\U0001F1F7 France", 4), "\U0001F1EB\U0001F1F7 ~");
  EXPECT_EQ(displayWidth(padRight("\xE7\x94\xB0\xE4\xB8\xAD\xE7\x94\xB0", 4)), 4u);
}

// Names compared as one: NFKC with case folded and the default-ignorable
// characters left out; accents and other marks still tell names apart,
// unless they are left out too, as header names and keywords compare.
TEST(Text, NamesCompareAfterNfkcCaseFolding) {
  for (const char* alike :
       {"ridge", "RIDGE", "\uFF32\uFF49\uFF44\uFF47\uFF45", "Ri\u200Ddge", "Ri\u034Fdge", "\uFF32idge\u00AD"})
    EXPECT_EQ(foldedCase(alike), foldedCase("Ridge")) << alike;
  EXPECT_EQ(foldedCase("Be\u0301nton"), foldedCase("B\u00E9nton")) << "decomposed and composed accents";
  EXPECT_EQ(foldedCase("Stra\u00DFe"), "strasse");
  EXPECT_EQ(foldedCase("\uFB01eld"), "field") << "a ligature";
  EXPECT_NE(foldedCase("R\u00EEdge"), foldedCase("Ridge"));
  EXPECT_NE(foldedCase("R\u0456dge"), foldedCase("Ridge")) << "a Cyrillic letter is another letter";
  EXPECT_EQ(foldedCaseAndMarks("\u00C9QUIPE"), "equipe");
  EXPECT_EQ(foldedCaseAndMarks("e\u0301quipe"), "equipe");
  EXPECT_EQ(foldedCase("N\xFA\xF1"
                       "ez"),
            "N\xFA\xF1"
            "ez")
      << "text that is not UTF-8 is left as it is";
  EXPECT_EQ(lettersAndDigits("Queen Anne\u2019s #2 \u00BD"), U"QueenAnnes2\u00BD");
}

// Blanks around commas are trimmed. Joining adds commas only for identifiers of several
// characters, where running them together would lose the boundaries.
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

TEST(Text, InvisibleCharactersAreRefusedAndShownByTheirNumber) {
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
      // Default-ignorable characters of other categories, blank all the same.
      {"Ri\u034Fdge", 2},  // the combining grapheme joiner
      {"\u115FRidge", 0},  // the Hangul choseong filler
      {"Ri\u3164dge", 2},  // the Hangul filler
      {"Ridge\uFFA0", 5},  // the half-width Hangul filler
      {"Ri\u17B4dge", 2},  // a Khmer inherent vowel
      {"Ridge\uFE0F", 5},  // a variation selector
      {"\u2061x", 0},      // the invisible function application
  };
  for (const auto& [text, at] : refused) {
    EXPECT_EQ(firstRefusedCharacter(text), at) << printable(text);
    EXPECT_EQ(firstRefusedInName(text), at) << printable(text);
  }
  // Their neighbours pass: U+2027, U+2065 (unassigned), U+202F, a no-break
  // space, a wide letter, Hangul letters and syllables, a Khmer letter.
  for (const char* text : {"Zoë Núñez", "\xE2\x80\xA7", "\xE2\x81\xA5", "\xE2\x80\xAF", "\xC2\xA0",
                           "\xE7\x94\xB0", "\u1100\u3163\uFFA1\uAE40", "\u1780", ""})
    EXPECT_EQ(firstRefusedCharacter(text), std::string_view::npos) << printable(text);
  EXPECT_EQ(printable("Ann \xE2\x80\xAE"
                      "321\x1b[2J\xC2\xAD"),
            "Ann \\u{202e}321\\x1b[2J\\u{ad}");
  EXPECT_EQ(printable("\xF3\xA0\x81\x81Zoë"), "\\u{e0041}Zoë");
  EXPECT_EQ(printable("Ri\u034Fdge\u3164"), "Ri\\u{34f}dge\\u{3164}");
}

// The zero-width non-joiner and joiner belong in a name between two
// letters (a letter's marks between them), and nowhere else.
TEST(Text, NamesTakeJoinersBetweenLettersOnly) {
  const std::vector<std::pair<std::string, std::size_t>> cases{
      {"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645", std::string_view::npos},  // Persian, ZWNJ
      {"\u0915\u094D\u200D\u0937", std::string_view::npos},  // Devanagari: KA, virama, ZWJ, SSA
      {"\u0915\u094D\u200C\u0937 Zoë", std::string_view::npos},
      {"An\u200Cna", std::string_view::npos},
      {"\u200DAnna", 0},                  // at the start
      {"Anna\u200C", 4},                  // at the end
      {"An\u200C na", 2},                 // before a blank
      {"a\u200C\u200Db", 1},              // two in a row
      {"12\u200D34", 2},                  // between digits
      {" \u094D\u200D\u0937", 4},         // after a mark of no letter
      {"\U0001F468\u200D\U0001F469", 4},  // between two pictographs
      {"An\u200Bna", 2},                  // a zero-width space, still refused
      {"Ann\u200Ca\u202E", 7},            // the joiner accepted, the override after it not
  };
  for (const auto& [text, at] : cases) EXPECT_EQ(firstRefusedInName(text), at) << printable(text);
  // Every other field keeps refusing them.
  EXPECT_EQ(firstRefusedCharacter("An\u200Cna"), 2u);
}

}  // namespace
}  // namespace placings::contest

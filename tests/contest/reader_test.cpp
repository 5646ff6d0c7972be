// The reader: the CSV and TOML forms that spreadsheets and editors
// produce, each row with its line, and what it refuses.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <algorithm>

#include "contest/check/contest_check.h"
#include "contest/model/text.h"
#include "contest/read/contest_reader.h"
#include "contest/read/csv_table.h"
#include "contest_builder.h"
#include "support/cards_file.h"
#include "support/csv_table.h"

namespace placings::contest {
namespace {

using testing::CsvRow;
using testing::CsvTable;
using testing::readCards;
using testing::readCsv;

// One text and all that reading it must give: lines and rows run in parallel, one element of each
// per row read, and an empty message means that nothing at all may be reported.
struct CsvCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores, as GoogleTest demands.
  const char* name;
  std::string text;
  std::vector<long> lines;                     // of the rows read
  std::vector<std::vector<std::string>> rows;  // their fields
  std::string message;                         // the one message, if any
};

// Empty, since it only ties the parameter type to the TEST_P and to the list of cases below.
class CsvReading : public ::testing::TestWithParam<CsvCase> {};

// ASCII text as UTF-16 writes it, two bytes a character, with or without
// its byte-order mark.
std::string utf16(std::string_view ascii, bool bigEndian, bool mark) {
  // The mark is the character U+FEFF in the byte order of the text: FE FF when the high byte comes
  // first, FF FE when the low one does.
  std::string bytes = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
  // The braces build a string of exactly two characters, so the zero byte is kept; a literal
  // holding it would end there when converted. The letter a becomes 00 61 in big-endian order and
  // 61 00 in little-endian.
  for (char c : ascii) bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return bytes;
}

// A whole message, without a line number because the refusal concerns the file. The same text is
// expected with and without the byte-order mark.
const std::string utf16Refused =
    "cards.csv: error: the file is UTF-16 text, which is not read; save it as \"CSV UTF-8\"\n";
// Only the body of a message: the cases put the file and the line in front, since the line is that
// of the field at fault.
const std::string tooLong = "a field longer than 64 KiB, which no contest needs";

// Gathers the lines and the fields into two lists before comparing, so a wrong number of rows
// shows as a difference between lists and no row is indexed that may not be there.
TEST_P(CsvReading, ReadsRowsWithTheirLines) {
  const CsvCase& c = GetParam();
  Diagnostics diagnostics;
  const CsvTable table = readCsv(c.text, "cards.csv", diagnostics);
  std::vector<long> lines;
  std::vector<std::vector<std::string>> rows;
  for (const CsvRow& row : table.rows) {
    lines.push_back(row.line);
    rows.push_back(row.fields);
  }
  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(rows, c.rows);
  EXPECT_EQ(testing::messages(diagnostics), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CsvReading,
    ::testing::Values(
        CsvCase{"plain", "a,b\n1,2\n3,4\n", {2, 3}, {{"1", "2"}, {"3", "4"}}, ""},
        CsvCase{"crlf_and_no_final_line_end", "a,b\r\n1,2\r\n3,4", {2, 3}, {{"1", "2"}, {"3", "4"}}, ""},
        CsvCase{"byte_order_mark",
                "\xEF\xBB\xBF"
                "a,b\n1,2\n",
                {2},
                {{"1", "2"}},
                ""},
        CsvCase{"blank_lines_and_empty_rows_skipped",
                "a,b\n\n1,2\n , \n,\n3,4\n",
                {3, 6},
                {{"1", "2"}, {"3", "4"}},
                ""},
        CsvCase{"quoted_comma_and_doubled_quote",
                "a,b\n\"1,2\",\"say \"\"hi\"\"\"\n",
                {2},
                {{"1,2", "say \"hi\""}},
                ""},
        CsvCase{"line_break_inside_quotes_keeps_later_lines_right",
                "a,b\n\"x\ny\",1\n2,3\n",
                {2, 4},
                {{"x\ny", "1"}, {"2", "3"}},
                ""},
        CsvCase{"stray_quote",
                "a,b\n1,2\n3,x\"y\n",
                {2},
                {{"1", "2"}},
                "cards.csv:3: error: " + testing::strayQuote + "\n"},
        // The quote of line 3 opens a field that runs on to the one of
        // line 5, where libcsv stops: the line told is the quote's, and the
        // rows it swallowed give nothing.
        CsvCase{"stray_quote_opening_a_field_that_runs_on",
                "a,b\n1,2\n3,\"4\n5,6\n7,\"x\"\n",
                {2},
                {{"1", "2"}},
                "cards.csv:3: error: " + testing::strayQuote + "\n"},
        CsvCase{"unclosed_quote",
                "a,b\n1,2\n\"3,4\n",
                {2},
                {{"1", "2"}},
                "cards.csv:3: error: " + testing::strayQuote + "\n"},
        // The encodings a spreadsheet or an editor saves in.
        CsvCase{"utf8", "a,b\nZoë,Núñez\n", {2}, {{"Zoë", "Núñez"}}, ""},
        CsvCase{"windows_1252",
                "a,b\nCaf\xE9,\x80 2\n",
                {2},
                {{"Caf\xC3\xA9", "\xE2\x82\xAC 2"}},
                "cards.csv: warning: the file is not UTF-8 and was read as Windows-1252; save it as \"CSV "
                "UTF-8\" "
                "next time\n"},
        CsvCase{"utf8_with_one_stray_byte",
                "a,b\nZo\xC3\xAB,1\nCaf\xE9 cr\xC3\xA8me,2\n4,5\n",
                {2},
                {{"Zo\xC3\xAB", "1"}},
                "cards.csv:3: error: the line is not UTF-8 text: \\xe9 in 'Caf\\xe9 cr\xC3\xA8me,2'\n"},
        CsvCase{"byte_order_mark_and_a_stray_byte",
                "\xEF\xBB\xBF"
                "a,b\n1,2\n\xC9t\xE9,3\n",
                {2},
                {{"1", "2"}},
                "cards.csv:3: error: the line is not UTF-8 text: \\xc9 in '\\xc9t\\xe9,3'\n"},
        CsvCase{"neither_utf8_nor_windows_1252",
                "a,b\n1,2\n\x81(,3\n",
                {2},
                {{"1", "2"}},
                "cards.csv:3: error: the line is not UTF-8 text: \\x81 in '\\x81(,3'\n"},
        CsvCase{"stray_bytes_in_a_long_line_shown_where_they_are",
                "a,b\nZoë,1\n1," + std::string(40, 'x') + "\xFF\xFE" + std::string(40, 'y') + "\n",
                {2},
                {{"Zoë", "1"}},
                "cards.csv:3: error: the line is not UTF-8 text: \\xff\\xfe in '\u2026" +
                    std::string(20, 'x') + "\\xff\\xfe" + std::string(20, 'y') + "\u2026'\n"},
        CsvCase{"utf16_little_endian", utf16("a,b\n1,2\n", false, true), {}, {}, utf16Refused},
        CsvCase{"utf16_big_endian", utf16("a,b\n1,2\n", true, true), {}, {}, utf16Refused},
        CsvCase{
            "utf16_little_endian_without_its_mark", utf16("a,b\n1,2\n", false, false), {}, {}, utf16Refused},
        CsvCase{"utf16_big_endian_without_its_mark", utf16("a,b\n1,2\n", true, false), {}, {}, utf16Refused},
        // A field as long as a field may be, one byte more, and one that
        // libcsv would have gathered over many pieces, line breaks inside.
        CsvCase{"longest_field",
                "a,b\n1," + std::string(65536, 'x') + "\n",
                {2},
                {{"1", std::string(65536, 'x')}},
                ""},
        CsvCase{"field_one_byte_too_long",
                "a,b\n1,2\n3," + std::string(65537, 'x') + "\n4,5\n",
                {2},
                {{"1", "2"}},
                "cards.csv:3: error: " + tooLong + "\n"},
        CsvCase{"quoted_field_far_too_long",
                "a,b\n1,2\n3,\"" +
                    [] {
                      std::string lines;
                      for (int line = 0; line < 20000; ++line) lines += "a line\n";
                      return lines;
                    }() +
                    "\"\n4,5\n",
                {2},
                {{"1", "2"}},
                "cards.csv:3: error: " + tooLong + "\n"},
        CsvCase{"semicolons", "a;b\n1,5;\"x;y\"\n", {2}, {{"1,5", "x;y"}}, ""},
        CsvCase{"tabs_keep_the_spaces_inside", "a\tb\n 1 2 \t3,4\n", {2}, {{"1 2", "3,4"}}, ""},
        CsvCase{"empty_file", "", {}, {}, "cards.csv:1: error: the header row is missing\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Columns are found by their names in the header, so the answer may come first. The second row
// leaves its answer blank, which is a valid row with an empty answer and not an error.
TEST(Reader, AColumnMayStandAnywhereAndShortRowsReadAsEmpty) {
  Diagnostics diagnostics;
  const CardRows cards = readCards("answer,class,contestant\n2134,1,7\n,1,8\n", diagnostics);
  ASSERT_EQ(cards.rows.size(), 2u);
  EXPECT_EQ(cards.rows[0].contestant, 7u);
  EXPECT_EQ(cards.answerOf(cards.rows[0]), "2134");
  EXPECT_EQ(cards.rows[0].line, 2u);
  EXPECT_EQ(cards.answerOf(cards.rows[1]), "");
  EXPECT_EQ(diagnostics.errorCount(), 0);
}

TEST(Reader, ALargeCardsFileWithoutAColumnStillReportsItsFaultyText) {
  std::string text = "contestant,answer\n";
  for (int row = 0; row < 90000; ++row) text += std::to_string(row) + ",1234\n";
  text += "\x81\n";
  Diagnostics diagnostics;
  EXPECT_TRUE(readCards(text, diagnostics).rows.empty());
  EXPECT_EQ(testing::messages(diagnostics),
            "cards.csv:1: error: the header has no column 'class'\n"
            "cards.csv:90002: error: the line is not UTF-8 text: \\x81 in '\\x81'\n");
}

// The header has to be read alike whether the file ends right after it, with LF or with CR LF. Its
// fourth column is 65536 bytes long, the most that is accepted, so no error may come of it.
TEST(Reader, ALargeCardsFileOfAHeaderAloneHasNoRows) {
  // Its last column as long as a field may be.
  const std::string header = "contestant,class,answer," + std::string(std::size_t{64} << 10, 'x');
  for (const std::string& text : {header, header + "\n", header + "\r\n"}) {
    Diagnostics diagnostics;
    EXPECT_TRUE(readCards(text, diagnostics).rows.empty());
    EXPECT_EQ(diagnostics.errorCount(), 0);
    // The one warning is for the long fourth column, which is not used.
    EXPECT_EQ(diagnostics.warningCount(), 1);
  }
}

// A refused row's contestant is known by its number, and never scored.
bool allBroken(const std::vector<Contestant>& people) {
  // An empty list passes as well, so this says nothing of how many rows came back; the tests that
  // go on to index the rows assert the size first.
  return std::all_of(people.begin(), people.end(), [](const Contestant& c) { return c.broken; });
}

TEST(Reader, ControlCharactersInNamesAreRefused) {
  Diagnostics diagnostics;
  TextStore texts;
  const std::vector<Contestant> people = readContestants(
      "number,name,division,team,role\n1,\"Ann\x1b[2J\",d,,individual\n2,\"Bo\nb\",d,,individual\n", texts,
      diagnostics);
  EXPECT_TRUE(allBroken(people));
  EXPECT_EQ(testing::messages(diagnostics),
            "contestants.csv:2: error: a field holds a control character or a line break\n"
            "contestants.csv:3: error: a field holds a control character or a line break\n");

  // Without quotes anywhere in the file, and with a CR LF line end.
  Diagnostics unquoted;
  // The CR before each LF belongs to the line end and must not count as a control character of the
  // last field, which the third row proves by being accepted. The tab in the second row does
  // count, as the separator here is the comma.
  const std::vector<Contestant> read = readContestants(
      "number,name,division,team,role\r\n1,Ann\x1b[2J,d,,individual\r\n2,Bob\tB,d,,individual\r\n3,Cy,d,,"
      "individual\r\n",
      texts, unquoted);
  ASSERT_EQ(read.size(), 3u);
  EXPECT_TRUE(allBroken({read[0], read[1]}));
  EXPECT_FALSE(read[2].broken);
  EXPECT_EQ(read[2].name, "Cy");
  EXPECT_EQ(testing::messages(unquoted),
            "contestants.csv:2: error: a field holds a control character or a line break\n"
            "contestants.csv:3: error: a field holds a control character or a line break\n");
}

TEST(Reader, MessagesShowControlCharactersInsteadOfSendingThem) {
  Diagnostics diagnostics;
  readCards("contestant,class,answer,\x1b]0;title\x07\n", diagnostics);
  EXPECT_EQ(testing::messages(diagnostics),
            "cards.csv:1: warning: the column '\\x1b]0;title\\x07' is not used\n");

  Diagnostics checked;
  const Contest contest =
      readContest(testing::contestFiles("[tiebreak]\n\"\\u001b[2J\\u202e\" = 1", "", "", ""), checked);
  // Reading and checking write to the same diagnostics, so the comparison below covers the
  // messages of both steps.
  checkContest(contest, checked);
  EXPECT_EQ(testing::messages(checked),
            "contest.toml:3: warning: unknown key 'tiebreak.\\x1b[2J\\u{202e}' ignored\n");
}

// An unquoted TOML date and the integers 4 and 1 must come out as the same texts that quoted
// values would give, because identifiers are compared as texts elsewhere in the contest.
TEST(Reader, SettingsTakeDatesCountsAndIdentifiersInEitherForm) {
  Diagnostics diagnostics;
  std::vector<Division> divisions;
  const Settings settings = readSettings(
      "name = \"Fair\"\ndate = 2026-05-16\n[teams]\ncounted = \"all\"\n[[division]]\nid = 4\nclasses = [1, "
      "\"Q\"]\n",
      divisions, diagnostics);
  EXPECT_EQ(testing::messages(diagnostics), "");
  EXPECT_EQ(settings.date, "2026-05-16");
  // The word "all" is held as no value, which keeps it apart from every number that could be
  // given.
  EXPECT_FALSE(settings.countedMembers.has_value());
  ASSERT_EQ(divisions.size(), 1u);
  EXPECT_EQ(divisions[0].id, "4");
  // The division gives no name, so its identifier stands in for it.
  EXPECT_EQ(divisions[0].name, "4");
  EXPECT_EQ(divisions[0].classIds, (std::vector<std::string>{"1", "Q"}));
}

// The separator goes between the pieces and not after the last: three times "a" with "." gives
// "a.a.a", a dotted key of exactly three parts.
std::string repeated(const std::string& piece, std::size_t times, const std::string& between = "") {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += (i == 0 ? "" : between) + piece;
  return text;
}

// The test of the bounds compares the message with everything reported; the test of refused
// characters only looks for it among the messages.
struct SettingsCase {
  const char* name;
  std::string text;
  std::string message;
};

// The settings are bounded before toml++ parses them, since it recurses
// once per part of a dotted key and once per level of nesting: one error
// with its line, never a crash, and the settings a contest writes within.
TEST(Reader, SettingsBeyondTheirBoundsAreOneErrorBeforeParsing) {
  // A text that gets as far as being parsed needs a division, or the error for having none would
  // join the expected message. Texts refused before parsing can go without it.
  const std::string division = "[[division]]\nid = \"d\"\n";
  const std::vector<SettingsCase> cases{
      {"key_of_64_parts", "name = \"F\"\n" + repeated("a", 64, ".") + " = 1\n" + division,
       "contest.toml:2: warning: unknown key 'a' ignored\n"},
      {"key_of_65_parts", "name = \"F\"\n" + repeated("a", 65, ".") + " = 1\n" + division,
       "contest.toml:2: error: a dotted key of more than 64 parts\n"},
      {"key_of_35000_parts", "name = \"F\"\n\n" + repeated("a", 35000, ".") + " = 1\n",
       "contest.toml:3: error: a dotted key of more than 64 parts\n"},
      {"quoted_parts_and_blanks", "name = \"F\"\n" + repeated("\"a.b\" . 'c'", 33, " . ") + " = 1\n",
       "contest.toml:2: error: a dotted key of more than 64 parts\n"},
      {"table_header", "name = \"F\"\n[" + repeated("a", 35000, ".") + "]\n",
       "contest.toml:2: error: a dotted key of more than 64 parts\n"},
      {"array_of_tables_header", "name = \"F\"\n[[" + repeated("a", 65, ".") + "]]\n",
       "contest.toml:2: error: a dotted key of more than 64 parts\n"},
      {"dots_inside_strings_are_no_parts",
       "name = \"" + repeated("a", 100, ".") + "\"\ndate = '''\n" + repeated("b", 100, ".") + "'''\n" +
           division,
       ""},
      {"arrays_64_deep", "name = \"F\"\nx = " + repeated("[", 64) + repeated("]", 64) + "\n" + division,
       "contest.toml:2: warning: unknown key 'x' ignored\n"},
      {"arrays_65_deep", "name = \"F\"\nx = " + repeated("[", 65) + repeated("]", 65) + "\n",
       "contest.toml:2: error: tables or lists nested more than 64 deep\n"},
      {"inline_tables_deep_across_lines", "name = \"F\"\nx = [\n" + repeated("{a = [\n", 40),
       "contest.toml:34: error: tables or lists nested more than 64 deep\n"},
      {"brackets_in_strings_and_comments",
       "name = \"" + repeated("[", 100) + "\" # " + repeated("{", 100) + "\n" + division, ""},
      {"larger_than_1_mib", "name = \"F\"\n#" + std::string(std::size_t{1} << 20, 'x') + "\n",
       "contest.toml: error: the file is larger than 1 MiB\n"},
  };
  // Each case starts with fresh diagnostics and divisions, since readSettings adds to what it is
  // handed and one case must not show in the next.
  for (const SettingsCase& c : cases) {
    Diagnostics diagnostics;
    std::vector<Division> divisions;
    readSettings(c.text, divisions, diagnostics);
    EXPECT_EQ(testing::messages(diagnostics), c.message) << c.name;
  }
}

// Every text of the settings refuses what the CSV fields refuse: control
// characters, and the invisible format characters shown by their number.
TEST(Reader, SettingsTextsRefuseControlAndInvisibleCharacters) {
  // These characters are written as TOML escapes, so the bytes of the file are harmless ASCII.
  // Looking through the raw text would miss them: the check has to be made on the values after
  // parsing.
  const std::vector<SettingsCase> cases{
      {"escape_bytes_in_the_date", "name = \"F\"\ndate = \"\\u001b]0;PWNED\\u0007\\u001b[2J\"\n",
       "contest.toml:2: error: 'date' holds a control character or a line break\n"},
      {"bidi_override_in_the_name", "name = \"Fair \\u202Eevil\"\n",
       "contest.toml:1: error: 'name' holds the invisible character \\u{202e}\n"},
      {"isolate_in_a_division_name", "name = \"F\"\n[[division]]\nid = \"d\"\nname = \"J\\u2066r\"\n",
       "contest.toml:4: error: 'name' holds the invisible character \\u{2066}\n"},
      {"zero_width_space_in_a_division_id", "name = \"F\"\n[[division]]\nid = \"d\\u200B\"\n",
       "contest.toml:3: error: 'id' holds the invisible character \\u{200b}\n"},
      {"tag_character_in_a_class_list",
       "name = \"F\"\n[[division]]\nid = \"d\"\nclasses = [\"1\\U000E0041\"]\n",
       "contest.toml:4: error: 'classes' holds the invisible character \\u{e0041}\n"},
      {"escape_in_a_tie_break_step", "name = \"F\"\n[tiebreak]\nindividuals = [\"class:\\u001b[2J\"]\n",
       "contest.toml:3: error: 'tiebreak.individuals' holds a control character or a line break\n"},
  };
  for (const SettingsCase& c : cases) {
    Diagnostics diagnostics;
    std::vector<Division> divisions;
    const Settings settings = readSettings(c.text, divisions, diagnostics);
    // Searched for and not compared whole, because some of these texts give no division and so
    // draw a second error.
    EXPECT_NE(testing::messages(diagnostics).find(c.message), std::string::npos)
        << c.name << ": " << testing::messages(diagnostics);
    // Reporting is not enough: the refused text must not stay in the settings, from where it could
    // reach the output. npos means that no refused character was found in either text.
    EXPECT_EQ(firstRefusedCharacter(settings.name + settings.date), std::string::npos) << c.name;
  }
}

// A step given again in a chain separates no one, and costs a value per
// contestant each time.
TEST(Reader, ATieBreakStepGivenTwiceIsAnError) {
  Diagnostics diagnostics;
  std::vector<Division> divisions;
  const Settings settings = readSettings(
      "name = \"F\"\n[tiebreak]\nindividuals = [\"reasons\", \"class:1\",\n\"reasons\", \"class:1\"]\n"
      "[[division]]\nid = \"d\"\n",
      divisions, diagnostics);
  EXPECT_EQ(testing::messages(diagnostics),
            "contest.toml:4: error: the tie-break step 'reasons' is given twice\n"
            "contest.toml:4: error: the tie-break step 'class:1' is given twice\n");
  // The first "reasons" and the first "class:1" are kept, and the repeated ones are left out.
  EXPECT_EQ(settings.individualTieBreak.size(), 2u);
}

TEST(Reader, CsvFieldsRefuseInvisibleFormatCharacters) {
  TextStore texts;
  Diagnostics diagnostics;
  // The characters are given as raw UTF-8 bytes: E2 80 AE is U+202E and C2 AD is U+00AD. The
  // literal is broken before 321 because a hex escape takes every hex digit that follows it. The
  // bytes EF BB BF of the last name are accepted at the start of a file, as its byte-order mark,
  // but not within a field.
  const std::vector<Contestant> read = readContestants(
      "number,name,division,team,role\n1,Ann \xE2\x80\xAE"
      "321,d,,individual\n2,Bo\xE2\x81\xA9,d,,individual\n"
      "3,Cy\xC2\xAD,d,,individual\n4,Zoë Núñez,d,,individual\n5,Eve\xEF\xBB\xBF,d,,individual\n",
      texts, diagnostics);
  // Refused rows stay in the list, marked broken, so all five come back and keep their places.
  ASSERT_EQ(read.size(), 5u);
  EXPECT_TRUE(allBroken({read[0], read[1], read[2], read[4]}));
  // Accented letters are not format characters, so the check must leave this name alone.
  EXPECT_FALSE(read[3].broken);
  EXPECT_EQ(read[3].name, "Zoë Núñez");
  EXPECT_EQ(testing::messages(diagnostics),
            "contestants.csv:2: error: a field holds the invisible character \\u{202e}\n"
            "contestants.csv:3: error: a field holds the invisible character \\u{2069}\n"
            "contestants.csv:4: error: a field holds the invisible character \\u{ad}\n"
            "contestants.csv:6: error: a field holds the invisible character \\u{feff}\n");
}

// A joiner between two letters belongs to a name (of a contestant, a team,
// a class, the contest or a division); in an identifier, or at a name's
// start, it is refused as every invisible character is.
TEST(Reader, NamesTakeJoinersBetweenLettersAndIdentifiersNone) {
  // The three reads below share one diagnostics. The expected messages do not follow the order of
  // the reads: the settings come first, then the classes, then the contestants.
  TextStore texts;
  Diagnostics diagnostics;
  const std::vector<Contestant> contestants = readContestants(
      "number,name,division,team,role\n"
      "1,Mehr\u200Cnaz,d,Si\u200Dna,member\n"
      "2,\u200CAnna,d,,individual\n"
      "3,Bo,d\u200Dx,,individual\n",
      texts, diagnostics);
  ASSERT_EQ(contestants.size(), 3u);
  EXPECT_FALSE(contestants[0].broken);
  EXPECT_EQ(contestants[0].name, "Mehr\u200Cnaz");
  EXPECT_EQ(contestants[0].team, "Si\u200Dna");
  // The second is refused for a joiner at the start of its name, where no letter precedes it. The
  // third has its joiner between two letters, but in the division, which is an identifier.
  EXPECT_TRUE(contestants[1].broken && contestants[2].broken);
  const std::vector<ContestClass> classes =
      readClasses(std::string(testing::placingHeader) +
                      "1,Ka\u200Cre,placing,50,1234,1-1-1,\nA\u200CB,Lambs,placing,50,1234,1-1-1,\n",
                  diagnostics);
  // Unlike a contestant, a class whose identifier is refused is not returned at all, so only the
  // first of the two rows is left.
  ASSERT_EQ(classes.size(), 1u);
  EXPECT_FALSE(classes[0].broken);
  EXPECT_EQ(classes[0].name, "Ka\u200Cre");
  std::vector<Division> divisions;
  const Settings settings =
      readSettings("name = \"Fe\u200Cte\"\n[[division]]\nid = \"d\u200Cx\"\nname = \"Ju\u200Dniors\"\n",
                   divisions, diagnostics);
  EXPECT_EQ(settings.name, "Fe\u200Cte");
  // The division is still in the list although its identifier was refused, and its name, where a
  // joiner is allowed, is read as given.
  ASSERT_EQ(divisions.size(), 1u);
  EXPECT_EQ(divisions[0].name, "Ju\u200Dniors");
  EXPECT_EQ(testing::messages(diagnostics),
            "contest.toml:3: error: 'id' holds the invisible character \\u{200c}\n"
            "classes.csv:3: error: a field holds the invisible character \\u{200c}\n"
            "contestants.csv:3: error: a field holds the invisible character \\u{200c}\n"
            "contestants.csv:4: error: a field holds the invisible character \\u{200d}\n");
}

// The messages are compared whole, so an empty text means that the cards must be read without any
// error or warning.
struct LinesCase {
  std::string name;
  std::string cards;  // cards.csv whole
  std::string messages;
};

// Lines as editors and spreadsheets end them (LF, CR LF, and a CR alone,
// as old Macintosh files do) are counted alike; a header names each column
// once, and a first row of data is no header; a row has as many fields as
// its header, and one of a field split at its commas is told how to keep
// them.
TEST(Reader, LinesAndColumnsOfTheCsvFiles) {
  // A long field is quoted as its first 59 characters and an ellipsis, 60 in all. A field of
  // exactly 60 is quoted whole, which the last two cases below hold on both sides.
  const std::string x60 = std::string(59, 'x') + "\u2026";
  const std::vector<LinesCase> cases{
      {"cr_alone", "contestant,class,answer\r1,1,1234\r\ry,1,1234\r",
       "cards.csv:4: error: the contestant number 'y' is not a whole number\n"},
      {"every_line_end", "contestant,class,answer\n1,1,1234\r\n2,1,1234\r3,1,1234\n\r\ny,1,1234\n",
       "cards.csv:6: error: the contestant number 'y' is not a whole number\n"},
      {"cr_in_quotes", "contestant,class,answer\r\"1\r\",1,1234\ry,1,1234\r",
       "cards.csv:2: error: a field holds a control character or a line break\n"
       "cards.csv:4: error: the contestant number 'y' is not a whole number\n"},
      {"stray_quote_after_cr", "contestant,class,answer\r1,1,1234\r2,1,12\"34\r",
       "cards.csv:3: error: " + testing::strayQuote + "\n"},
      {"not_utf8_after_cr", "contestant,class,answer\r1,1,1234\r2,1,\x81\r",
       "cards.csv:3: error: the line is not UTF-8 text: \\x81 in '2,1,\\x81'\n"},
      {"column_twice", "contestant,class,answer,answer\n1,1,1234,4321\n",
       "cards.csv:1: error: the header names the column 'answer' twice, as columns 3 and 4\n"},
      // Two names of one column, in either language and any case: which
      // was meant cannot be known either.
      {"column_twice_in_two_languages", "contestant,class,answer,réponse\n1,1,1234,4321\n",
       "cards.csv:1: error: the header names the column 'answer' twice, as 'answer' in column 3 and "
       "'réponse' in column 4\n"},
      {"column_twice_in_two_languages_and_cases", "Réponse,contestant,class,ANSWER\n",
       "cards.csv:1: error: the header names the column 'answer' twice, as 'Réponse' in column 1 and "
       "'ANSWER' in column 4\n"},
      {"number_of_nine_digits", "contestant,class,answer\n123456789,1,1234\n", ""},
      {"number_of_ten_digits", "contestant,class,answer\n1234567890,1,1234\n",
       "cards.csv:2: error: the contestant number '1234567890' has more than 9 digits\n"},
      {"unused_column_twice", "note,contestant,class,answer,note\n",
       "cards.csv:1: error: the header names the column 'note' twice, as columns 1 and 5\n"
       "cards.csv:1: warning: the column 'note' is not used\n"},
      {"field_missing", "contestant,class,answer\n1,1\n2,1,1234\n",
       "cards.csv:2: error: 2 fields, but the header has 3\n"},
      {"field_too_many", "contestant,class,answer\n1,1,1234,x\n",
       "cards.csv:2: error: 4 fields, but the header has 3\n"},
      {"answer_split_at_its_commas", "contestant,class,answer\n1,1,B2,B1,B4,B3\n",
       "cards.csv:2: error: 6 fields, but the header has 3; a field that holds a comma must be in quotes, or "
       "the fields separated by ';'\n"},
      {"extra_fields_that_are_no_split_answer", "contestant,class,answer\n1,1,B2 B1,B4 B3,B5 B6\n",
       "cards.csv:2: error: 5 fields, but the header has 3\n"},
      {"header_missing", "1,1,1234\n2,1,1234\n",
       "cards.csv:1: error: the header row is missing (the first line is data): put this line first: "
       "contestant,class,answer\n"},
      {"header_missing_in_a_file_of_tabs", "1\t1\t1234\n",
       "cards.csv:1: error: the header row is missing (the first line is data): put first a line of these "
       "names separated by tabs: contestant class answer\n"},
      {"long_field_cut", "contestant,class,answer\n" + std::string(200, 'x') + ",1,1234\n",
       "cards.csv:2: error: the contestant number '" + x60 + "' is not a whole number\n"},
      {"sixty_characters_whole", "contestant,class,answer\n" + std::string(60, 'x') + ",1,1234\n",
       "cards.csv:2: error: the contestant number '" + std::string(60, 'x') + "' is not a whole number\n"},
  };
  // The rows returned are not looked at; these cases are about the messages alone.
  for (const LinesCase& c : cases) {
    Diagnostics diagnostics;
    readCards(c.cards, diagnostics);
    EXPECT_EQ(testing::messages(diagnostics), c.messages) << c.name;
  }
}

TEST(Reader, AnOptionalColumnNamedTwiceInTwoLanguagesIsAnError) {
  TextStore texts;
  Diagnostics diagnostics;
  // Starts as true, so that finding it false afterwards proves that the reader set it.
  bool whole = true;
  EXPECT_TRUE(
      readContestants("number,name,division,team,Équipe\n1,Ann,d,Ridge,Ridge\n", texts, diagnostics, &whole)
          .empty());
  // An empty list could also come from a file that names no contestants; the flag tells the caller
  // that the rows were not read.
  EXPECT_FALSE(whole);
  EXPECT_EQ(testing::messages(diagnostics),
            "contestants.csv:1: error: the header names the column 'team' twice, as 'team' in column 4 and "
            "'Équipe' in column 5\n");
}

// The message of an invalid card quotes it cut, however long the card.
TEST(Reader, AnInvalidCardIsQuotedCut) {
  // This goes through the whole scoring and not the reader alone, since a card can be judged only
  // against the animals of its class, here 1234.
  const testing::Scored scored = testing::scoreFiles(
      testing::contestFiles("", "1,Steers,placing,50,1234,3-2-1,\n", "1,Ann,d,,individual\n",
                            "1,1," + std::string(1000, '1') + "\n"));
  EXPECT_EQ(testing::messages(scored.diagnostics), "cards.csv:2: error: contestant 1, class 1: the card '" +
                                                       std::string(59, '1') +
                                                       "\u2026' is not an arrangement of 1234\n");
}

TEST(Reader, AContestWithoutDivisionsIsAnError) {
  Diagnostics diagnostics;
  std::vector<Division> divisions;
  // The message has no line number, because something that is absent has no place in the file.
  readSettings("name = \"Fair\"\n", divisions, diagnostics);
  EXPECT_EQ(testing::messages(diagnostics), "contest.toml: error: no [[division]] is given\n");
}

}  // namespace
}  // namespace placings::contest

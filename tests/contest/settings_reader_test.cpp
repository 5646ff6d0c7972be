// contest.toml as offices write it: in Windows-1252, with a date in the
// form of their country, a text without quotes; each slip one message at
// its line that says what to write, and nothing that follows from it.
#include <gtest/gtest.h>

#include <sstream>

#include "contest/commands.h"
#include "contest/read/contest_reader.h"
#include "contest/report/report_labels.h"
#include "contest_builder.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace placings::contest {
namespace {

using placings::testing::readFile;
using placings::testing::writeFile;

// One row of a table of slips. The test puts text into a contest.toml, and message is everything
// that must then be said about that file, final newline included, so a second message fails the
// comparison just as a wrong one does. An empty message stands for settings taken without a word,
// as in the last row of the groups and awards.
struct SlipCase {
  const char* name;
  std::string text;
  std::string message;  // the one error
};

TEST(SettingsReader, ASlipIsOneErrorThatSaysWhatToWrite) {
  const std::vector<SlipCase> cases{
      {"day_first_slashes", "date = 16/05/2026",
       "contest.toml:2: error: a date is written year-month-day: date = 2026-05-16\n"},
      {"day_first_dots", "date = 16.05.2026",
       "contest.toml:2: error: a date is written year-month-day: date = 2026-05-16\n"},
      {"day_first_dashes", "date = 1-5-2026",
       "contest.toml:2: error: a date is written year-month-day: date = 2026-05-01\n"},
      {"month_first_slashes", "date = 05/16/2026",
       "contest.toml:2: error: a date is written year-month-day: date = 2026-05-16\n"},
      {"either_order", "date = 03/05/2026 # the show",
       "contest.toml:2: error: a date is written year-month-day: date = 2026-MM-DD\n"},
      {"year_first_short", "date = 2026/5/16",
       "contest.toml:2: error: a date is written year-month-day: date = 2026-05-16\n"},
      {"no_such_day", "date = 31.04.2026",
       "contest.toml:2: error: 31.04.2026 is not a day of the calendar\n"},
      {"no_such_day_written_right", "date = 2026-02-29",
       "contest.toml:2: error: 2026-02-29 is not a day of the calendar\n"},
      {"text_without_quotes", "date = 16 mai 2026",
       "contest.toml:2: error: a text is written in quotes: date = \"16 mai 2026\"\n"},
      {"steps_without_quotes", "[tiebreak]\nindividuals = [reasons, 'class:1', \"questions\"]",
       "contest.toml:3: error: a text is written in quotes: individuals = [\"reasons\", 'class:1', "
       "\"questions\"]\n"},
      {"apostrophe_in_single_quotes", "place = 'Foire de l'Est'",
       "contest.toml:2: error: a text that holds an apostrophe is written in double quotes: place = \"Foire "
       "de "
       "l'Est\"\n"},
      {"quote_not_closed", "date = \"May 16",
       "contest.toml:2: error: the closing quote of the text is missing\n"},
      {"yes_for_true", "[entry]\ndouble = oui",
       "contest.toml:3: error: yes and no are written true and false: double = true\n"},
      {"key_twice", "date = 2026-05-16\n\nname = \"Again\"",
       "contest.toml:4: error: 'name' is given twice\n"},
      {"table_twice", "[teams]\n[teams]", "contest.toml:3: error: 'teams' is given twice\n"},
      {"table_not_closed", "\n[teams\ncounted = 3",
       "contest.toml:3: error: the line cannot be read (expected ']', saw '\\n'); a setting is written key = "
       "value, a text in quotes, a date as 2026-05-16\n"},
      {"other_slip", "[teams]\ncounted = 03",
       "contest.toml:3: error: the line cannot be read (leading zeroes are prohibited); a setting is written "
       "key = value, a text in quotes, a date as 2026-05-16\n"},
  };
  for (const SlipCase& c : cases) {
    Diagnostics diagnostics;
    std::vector<Division> divisions;
    // Starts as true, so that the false expected below must come from readSettings.
    bool whole = true;
    // The name before the text and the division after it are settings that bring no message of
    // their own; the next test reads the same frame without one. The newline after the text ends
    // its last line, and [[division]] then opens a new table, whichever table the text was in. The
    // name is also the first of the two that key_twice counts.
    readSettings("name = \"Fair\"\n" + c.text + "\n[[division]]\nid = \"d\"\n", divisions, diagnostics,
                 &whole);
    EXPECT_EQ(testing::messages(diagnostics), c.message) << c.name;
    // Even a slip that spoils a single key, such as the date, marks the settings as not whole.
    EXPECT_FALSE(whole) << c.name;
  }
}

TEST(SettingsReader, DatesOfTheCalendarAndTextsAreTaken) {
  // 2028 is a leap year, so its 29 February is a day, while the same day of 2026 is refused in the
  // test above. In quotes the value is a text and not a date: 16/05/2026 is then kept as written,
  // with no advice on the order of its parts.
  for (const auto& [written, date] : std::vector<std::pair<std::string, std::string>>{
           {"2028-02-29", "2028-02-29"}, {"\"16/05/2026\"", "16/05/2026"}, {"\"16-17 May\"", "16-17 May"}}) {
    Diagnostics diagnostics;
    std::vector<Division> divisions;
    const Settings settings = readSettings(
        "name = \"Fair\"\ndate = " + written + "\n[[division]]\nid = \"d\"\n", divisions, diagnostics);
    EXPECT_EQ(testing::messages(diagnostics), "") << written;
    EXPECT_EQ(settings.date, date);
  }
}

// Windows-1252 is read as the CSV files read it, with one warning; a byte
// that it leaves undefined is an error of its line.
TEST(SettingsReader, WindowsCharactersAreReadWithOneWarning) {
  Diagnostics diagnostics;
  std::vector<Division> divisions;
  // Starts as false here, since this read is expected to set it to true.
  bool whole = false;
  // A hex escape takes in every hex digit that follows it, so each byte here stands before a
  // space, a quote or a letter past f. \x96 is the telling one: Windows-1252 has an en dash there,
  // where Latin-1 has a control character.
  const Settings settings = readSettings(
      "name = \"Comt\xE9 de l'Est \x96 \xC9t\xE9\"\n[[division]]\nid = \"d\"\nname = \"Cadets\xA0ju\"\n",
      divisions, diagnostics, &whole);
  // The message names no line, because it is about the whole file, and it comes once although the
  // text has several such bytes on two lines.
  EXPECT_EQ(
      testing::messages(diagnostics),
      "contest.toml: warning: the file is not UTF-8 and was read as Windows-1252; save it as UTF-8 next "
      "time\n");
  // A warning does not count against the settings: only an error makes them less than whole.
  EXPECT_TRUE(whole);
  EXPECT_EQ(settings.name, "Comté de l'Est – Été");
  // Stops the test before divisions[0] is read from an empty vector.
  ASSERT_EQ(divisions.size(), 1u);
  EXPECT_EQ(divisions[0].name, "Cadets\u00A0ju");

  // A list of its own, so that the warning of the first read does not appear in the comparison.
  Diagnostics undefined;
  // The byte stands in a TOML comment, where it could change no setting, and is still an error.
  // The flag is true from the read before, so the false below is the work of this call.
  readSettings("name = \"Fair\"\n# \x81\n[[division]]\nid = \"d\"\n", divisions, undefined, &whole);
  EXPECT_EQ(testing::messages(undefined),
            "contest.toml:2: error: the line is not UTF-8 text: \\x81 in '# \\x81'\n");
  EXPECT_FALSE(whole);

  // UTF-8 with one stray byte is no Windows-1252, and UTF-16 is not read.
  const std::vector<std::pair<std::string, std::string>> refused{
      {"name = \"Zoë\"\n# caf\xE9\n[[division]]\nid = \"d\"\n",
       "contest.toml:2: error: the line is not UTF-8 text: \\xe9 in '# caf\\xe9'\n"},
      {std::string("\xFF\xFEn\0a\0m\0e\0", 10),
       "contest.toml: error: the file is UTF-16 text, which is not read; save it as UTF-8\n"},
  };
  for (const auto& [text, message] : refused) {
    Diagnostics refusedDiagnostics;
    readSettings(text, divisions, refusedDiagnostics, &whole);
    EXPECT_EQ(testing::messages(refusedDiagnostics), message);
    EXPECT_FALSE(whole);
  }
}

// Settings that could not be read are one message: no warning of a missing
// tie-break chain, no contestant of an unknown division, no count of
// contestants that none of them is placed in.
TEST(SettingsReader, NothingFollowsFromSettingsThatCouldNotBeRead) {
  const placings::testing::ScratchFolder scratch("contest-settings");
  // A folder below the scratch folder, left for runInit to make and fill.
  const std::string folder = scratch.path() + "/county";
  std::ostringstream ignored;
  ASSERT_EQ(runInit(folder, ignored, ignored), 0);
  std::string settings = readFile(folder + "/contest.toml");
  // The new date has 10 characters like the old one. The date must be in the file that runInit
  // writes: if find gave npos, replace would throw std::out_of_range and the test would end there.
  settings.replace(settings.find("2026-05-16"), 10, "16/05/2026");
  writeFile(folder + "/contest.toml", settings);
  std::ostringstream out;
  // The other files stay as runInit wrote them, so whatever they would say about divisions or
  // contestants could only follow from the settings that were not read.
  EXPECT_EQ(runCheck(folder, out), 1);
  // The whole output is compared: the one message and the line that counts it. Any further message
  // would show both as a line of its own and in the count.
  EXPECT_EQ(out.str(), folder +
                           "/contest.toml:4: error: a date is written year-month-day: date = 2026-05-16\n" +
                           folder + ": 1 error, 0 warnings\n");
}

// Groups and awards as the settings write them, each fault one message at
// its line; the checks of the class identifiers they name need
// classes.csv, which gives classes 1 and 2 here.
TEST(SettingsReader, EachFaultOfTheGroupsAndAwardsIsOneMessageAtItsLine) {
  // Shared by the rows whose award is not of a known form. It has no line number, as the rows
  // differ in that.
  const std::string unknownAward =
      "error: unknown award (placings, selection, grading, reasons, questions, overall, group:<id> or "
      "class:<id>, each alone or after teams:, or teams)";
  const std::vector<SlipCase> cases{
      {"group_without_id", "[[group]]\nclasses = [\"1\"]", "contest.toml:2: error: 'id' is missing\n"},
      {"empty_id", "[[group]]\nid = \"\"\nclasses = [\"1\"]",
       "contest.toml:3: error: the group's 'id' is empty\n"},
      {"id_twice", "[[group]]\nid = \"g\"\nclasses = [\"1\"]\n[[group]]\nid = \"g\"\nclasses = [\"2\"]",
       "contest.toml:6: error: group g is given twice\n"},
      {"class_twice", "[[group]]\nid = \"g\"\nclasses = [\"1\",\n1]",
       "contest.toml:5: error: group g names class 1 twice\n"},
      {"unknown_class", "[[group]]\nid = \"g\"\nclasses = [\"1\",\n\"9\"]",
       "contest.toml:5: error: group g names an unknown class 9\n"},
      {"without_classes", "[[group]]\nid = \"g\"", "contest.toml:2: error: 'classes' is missing\n"},
      {"no_class", "[[group]]\nid = \"g\"\nclasses = []", "contest.toml:4: error: group g names no class\n"},
      {"classes_not_a_list", "[[group]]\nid = \"g\"\nclasses = \"1\"",
       "contest.toml:4: error: 'classes' must be a list of class identifiers\n"},
      {"not_tables", "group = \"beef\"",
       "contest.toml:2: error: 'group' must be written as [[group]] tables\n"},
      {"unknown_key", "[[group]]\nid = \"g\"\nclasses = [\"1\"]\ncolour = \"red\"",
       "contest.toml:5: warning: unknown key 'group.colour' ignored\n"},
      {"no_places", "[awards]\nplaces = 0",
       "contest.toml:3: error: 'awards.places' must be a whole number from 1 to 1000\n"},
      {"order_not_a_list", "[awards]\norder = \"overall\"",
       "contest.toml:3: error: 'awards.order' must be a list of awards\n"},
      {"unknown_award", "[awards]\norder = [\"overall\",\n\"best\"]",
       "contest.toml:4: " + unknownAward + "\n"},
      {"teams_overall_is_teams", "[awards]\norder = [\"teams:overall\"]",
       "contest.toml:3: " + unknownAward + "\n"},
      {"unknown_group", "[awards]\norder = [\"teams:group:pigs\"]",
       "contest.toml:3: error: the award teams:group:pigs names an unknown group\n"},
      {"unknown_class_award", "[awards]\norder = [\"reasons\",\n\"teams:class:9\"]",
       "contest.toml:4: error: the award class:9 names an unknown class\n"},
      {"award_twice", "[awards]\norder = [\"teams\", \"reasons\",\n\"teams\"]",
       "contest.toml:4: error: the award 'teams' is given twice\n"},
      {"awards_before_groups",
       "[awards]\norder = [\"group:g\", \"teams:group:g\", \"class:2\", \"teams:class:1\", \"teams\", "
       "\"overall\"]\n"
       "places = 3\n[[group]]\nid = \"g\"\nname = \"Cattle\"\nclasses = [1, \"2\"]",
       ""},
  };
  // Scores a small contest with the given settings: class 1 with reasons, class 2 without, and one
  // individual who has a card in each class and a reasons score. Scoring is needed because the
  // class identifiers are checked against classes.csv.
  const auto scoredWith = [](const std::string& settings) {
    return testing::scoreFiles(
        testing::contestFiles(settings, "1,Steers,placing,50,ABCD,3-2-1,50\n2,Hogs,placing,50,ABCD,3-2-1,\n",
                              "1,Ann,d,,individual\n", "1,1,ABCD\n1,2,ABCD\n", "1,1,40\n"));
  };
  for (const SlipCase& c : cases) {
    const testing::Scored scored = scoredWith(c.text);
    std::string ofSettings;
    // Keeps only the lines about contest.toml, so that what the other files cause is not compared.
    // Searching backwards from position 0 can match only at the start of the line. linesOf gives
    // the lines without their newline, which is put back for the comparison.
    for (const std::string& line : linesOf(testing::messages(scored.diagnostics)))
      if (line.rfind("contest.toml:", 0) == 0) ofSettings += line + "\n";
    EXPECT_EQ(ofSettings, c.message) << c.name;
  }
  // The last row is scored once more, now to look at the values and not only at the silence. Its
  // [awards] table stands before the group that it names, so the order of the tables must not
  // matter.
  const testing::Scored taken = scoredWith(cases.back().text);
  const Settings& settings = taken.contest.settings;
  ASSERT_EQ(settings.groups.size(), 1u);
  EXPECT_EQ(settings.groups[0].name, "Cattle");
  // The list was written as [1, "2"]: the bare number is kept as the text "1".
  EXPECT_EQ(settings.groups[0].classIds, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(settings.awardPlaces, 3);
  ASSERT_TRUE(settings.awardOrder.has_value());
  // Each award by its name, and the class it ranks by (0 for none).
  std::vector<std::string> order;
  for (const Award& award : taken.resolved.awards) {
    // item is used as an index into the classes only when the key ranks by a class score; for
    // other awards it is not looked up and 0 is written. So class:2 must lead back to the class
    // whose identifier is 2, not to the one at index 2.
    const bool ofClass = award.key.by == CategoryKey::By::classScore;
    order.push_back(awardName(award.name) + " " + (ofClass ? taken.contest.classes[award.key.item].id : "0"));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"group:g 0", "teams:group:g 0", "class:2 2", "teams:class:1 1",
                                             "teams 0", "overall 0"}));
}

}  // namespace
}  // namespace placings::contest

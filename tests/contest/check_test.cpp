// check: every error and warning of a folder, each at its line, from a
// fixture that holds one of each; the errors first, then the warnings.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "contest/check/contest_warnings.h"
#include "contest/commands.h"
#include "contest_builder.h"
#include "support/scratch_folder.h"

namespace placings::contest {
namespace {

TEST(Check, ListsEachErrorAndWarningOfTheFixtureAtItsLine) {
  const std::string folder = CONTEST_FIXTURES "/errors";
  std::ostringstream out;
  EXPECT_EQ(runCheck(folder, out), 1);
  std::vector<std::string> lines = linesOf(out.str());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), folder +
                              ": 34 errors, 8 warnings; 4 contestants, 3 classes, 5 cards, 3 missing, 1 "
                              "reasons score, 3 missing");
  lines.pop_back();
  for (std::string& line : lines) {
    ASSERT_EQ(line.rfind(folder + "/", 0), 0u) << line;
    line.erase(0, folder.size() + 1);
  }
  const std::vector<std::string> expected{
      "contest.toml:5: error: 'teams.counted' must be a whole number from 1 to 1000 or \"all\"",
      "contest.toml:8: error: unknown tie-break step for individuals (reasons, placings, selection, grading, "
      "questions or class:<id>)",
      "contest.toml:9: error: the tie-break step class:X names an unknown class",
      "contest.toml:17: error: division jr names an unknown class 9",
      "contest.toml:19: error: division sr is given twice",
      "classes.csv:5: error: class 1 is given twice",
      "classes.csv:6: error: class 3: the kind must be placing, selection, grading or questions, not "
      "'livestock'",
      "classes.csv:7: error: class 4: the official placing has 2 identifiers, not 3 to 9",
      "classes.csv:8: error: class 5: the official placing names an identifier twice",
      "classes.csv:9: error: class 6: the cuts must be 3 numbers from the top gap down, as 3-2-5",
      "classes.csv:10: error: class 7: the scale must be a number above 0 with at most two decimals",
      "classes.csv:11: error: 9 fields, but the header has 8",
      "classes.csv:12: error: class Q: the answer key is empty",
      "classes.csv:13: error: class R: a questions class has no cuts",
      "classes.csv:14: error: class S: a questions class has no reasons",
      "classes.csv:15: error: class T: the reasons scale must be a number above 0 or empty",
      "contestants.csv:4: error: the contestant number 'x3' is not a whole number",
      "contestants.csv:5: error: contestant 4 has no division",
      "contestants.csv:6: error: contestant 5: the role must be member, alternate or individual, not "
      "'captain'",
      "contestants.csv:7: error: contestant 6 is an individual but has a team",
      "contestants.csv:8: error: contestant 7 has the role member but no team",
      "contestants.csv:9: error: contestant 8: unknown division mid (the divisions are sr, jr)",
      "contestants.csv:10: error: contestant 2 is given twice (the first is on line 3)",
      "cards.csv:3: error: a second card of contestant 1 for class 1 (the first is on line 2)",
      "cards.csv:4: error: unknown contestant 99",
      "cards.csv:5: error: unknown class Z",
      "cards.csv:7: error: contestant 2, class 1: the card '1124' is not an arrangement of 1234",
      "cards.csv:9: error: contestant 10, class 1: the card '12' is not an arrangement of 1234",
      "cards.csv:10: error: contestant 1, class K: the card has more answers than the 4 questions",
      "reasons.csv:3: error: a second reasons score of contestant 1 for class 1 (the first is on line 2)",
      "reasons.csv:4: error: contestant 2, class 1: reasons 51 outside 0 to 50",
      "reasons.csv:5: error: class 2 has no reasons",
      "reasons.csv:6: error: the reasons score '4.555' is not a number with at most two decimals",
      "reasons.csv:7: error: unknown contestant 77",
      // The warnings after every error, then the notes of the work missing.
      "contest.toml:2: warning: unknown key 'colour' ignored",
      "classes.csv:1: warning: the column 'notes' is not used",
      "classes.csv:2: warning: class 1: cut 3 is 9, above 8",
      "classes.csv:3: warning: class 2: the cuts add up to 17, above 15 for 4 animals",
      "classes.csv:3: warning: class 2: the fully reversed placing scores -5, below a blank card's 0",
      "contestants.csv:2: warning: team Red of division sr has 2 members, fewer than the 3 counted",
      "contestants.csv:11: warning: team Red of division jr has 1 member, fewer than the 3 counted",
      "cards.csv:6: warning: class 2 is not one of the classes of contestant 10's division jr",
      "cards.csv: note: class 1 Steers: no card from 9 (1 of 4)",
      "cards.csv: note: class 2 Gilts: no card from 1 (1 of 2)",
      "cards.csv: note: class K Key: no card from 2 (1 of 2)",
      "reasons.csv: note: class 1 Steers: no reasons from 2, 9, 10 (3 of 4)",
  };
  EXPECT_EQ(lines, expected);
}

// The folder is passed with a slash at its end, yet the expected path has a single slash before
// contest.toml, so the join must not double it.
TEST(Check, AMissingFileIsAnErrorAndReasonsMayBeAbsent) {
  std::ostringstream out;
  EXPECT_EQ(runCheck(CONTEST_FIXTURES "/no-such-folder/", out), 1);
  // The search text stops after the colon, which leaves the reason for the failed read open.
  EXPECT_NE(out.str().find(CONTEST_FIXTURES "/no-such-folder/contest.toml: error: cannot read the file: "),
            std::string::npos)
      << out.str();
  EXPECT_EQ(out.str().find("reasons.csv"), std::string::npos) << "reasons.csv is optional";
}

// Warnings and notes leave the status 0.
TEST(Check, ACleanContestPassesWithStatusZero) {
  std::ostringstream out;
  EXPECT_EQ(runCheck(CONTEST_FIXTURES "/clean", out), 0) << out.str();
  EXPECT_EQ(out.str(), CONTEST_FIXTURES
            "/clean/contest.toml: warning: no tie-break chain for individuals: tied "
            "contestants share their rank\n" CONTEST_FIXTURES
            "/clean/cards.csv: note: class 1 Steers: no card from 2 (1 of 2)\n" CONTEST_FIXTURES
            "/clean: 0 errors, 1 warning; 2 contestants, 1 class, 1 card, 1 missing, 0 reasons "
            "scores, 0 missing\n");
}

// One slip, one message: a class whose cuts a spreadsheet turned into a
// date, and contestants of faulty rows, stay known, so that their cards and
// reasons give no message of their own.
TEST(Check, ARowWithAnErrorStillNamesItsClassOrContestant) {
  std::string cards;
  std::string reasons;
  for (int p = 1; p <= 9; ++p) {
    for (const char* classId : {"1", "2"}) cards += std::to_string(p) + "," + classId + ",1234\n";
    reasons += std::to_string(p) + ",1,40\n";
  }
  const testing::Scored scored = testing::scoreFiles(testing::contestFiles(
      "", "1,Steers,placing,50,1234,03/02/2005,50\n2,Heifers,placing,50,1234,3-2-5,\n",
      "1,Ann,d,,individual\n2,Bob,d,,captain\n3,Cy,,,individual\n4,\"Dee\x07\",d,,individual\n"
      "5,Ed,d,,individual,extra\n6,Flo,d,Red,individual\n7,Gus,d,,member\n8,Hal,nowhere,,individual\n"
      "9,Ida,d,,individual\n",
      cards, reasons));
  EXPECT_EQ(
      testing::messages(scored.diagnostics),
      "classes.csv:2: error: class 1: the cuts '03/02/2005' read as a date, which a spreadsheet made of "
      "them; give the column the text format and enter them again\n"
      "contestants.csv:3: error: contestant 2: the role must be member, alternate or individual, not "
      "'captain'\n"
      "contestants.csv:4: error: contestant 3 has no division\n"
      "contestants.csv:5: error: a field holds a control character or a line break\n"
      "contestants.csv:6: error: 6 fields, but the header has 5\n"
      "contestants.csv:7: error: contestant 6 is an individual but has a team\n"
      "contestants.csv:8: error: contestant 7 has the role member but no team\n"
      "contestants.csv:9: error: contestant 8: unknown division nowhere (the divisions are d)\n");
}

// A file that cannot be read whole has its own message alone: the rows of
// other files that name its items give none.
TEST(Check, AFileNotReadWholeGivesItsOwnMessageAlone) {
  const testing::Scored noClasses = testing::scoreFiles(testing::wholeFiles(
      "name = \"Show\"\n[tiebreak]\nindividuals = [\"class:1\"]\n[[division]]\nid = \"d\"\nname = \"D\"\n"
      "classes = [\"1\"]\n",
      "class;name;kind;scale;official\n1;Steers;placing;50;1234\n", "number,name,division\n1,Ann,d\n",
      std::string(testing::cardHeader) + "1,1,1234\n"));
  EXPECT_EQ(testing::messages(noClasses.diagnostics),
            "classes.csv:1: error: the header has no column 'cuts'\n");

  const testing::Scored noSettings = testing::scoreFiles(testing::wholeFiles(
      "name = \"Show\n", std::string(testing::placingHeader) + "1,Steers,placing,50,1234,3-2-5,\n",
      "number,name,division\n1,Ann,d\n2,Bob,d\n", std::string(testing::cardHeader) + "1,1,1234\n2,1,1234\n"));
  EXPECT_EQ(testing::messages(noSettings.diagnostics).find("contestants.csv"), std::string::npos)
      << testing::messages(noSettings.diagnostics);
  EXPECT_EQ(testing::messages(noSettings.diagnostics).find("cards.csv"), std::string::npos);

  const testing::Scored noContestants = testing::scoreFiles(testing::contestFiles(
      "", "1,Steers,placing,50,1234,3-2-5,\n", "1,\"Ann,d,,individual\n", "1,1,1234\n2,1,1234\n"));
  EXPECT_EQ(testing::messages(noContestants.diagnostics),
            "contestants.csv:2: error: " + testing::strayQuote + "\n");

  // Nor is a team short of members: the others may be in the rows not read.
  const testing::Scored shortTeam = testing::scoreFiles(testing::contestFiles(
      "[teams]\ncounted = 3", "1,Steers,placing,50,1234,3-2-5,\n",
      "1,Ann,d,Red,member\n2,Bob,d,Red,member\n3,\"Cy,d,Red,member\n4,Dee,d,Red,member\n", "1,1,1234\n"));
  EXPECT_EQ(testing::messages(shortTeam.diagnostics),
            "contestants.csv:4: error: " + testing::strayQuote + "\n");

  // A stray quote opens a field that swallows the rows after it: its error
  // alone, without the reasons of those rows told they have no card, nor
  // their cards told missing.
  testing::Scored strayQuote = testing::scoreFiles(
      testing::contestFiles("[tiebreak]\nindividuals = [\"reasons\"]", "1,Steers,placing,50,1234,3-2-5,50\n",
                            "1,Ann,d,,individual\n2,Bob,d,,individual\n3,Cy,d,,individual\n",
                            "1,1,\"1234\n2,1,1234\n3,1,\"1243\"x\n", "1,1,40\n2,1,41\n3,1,42\n"));
  remindOfMissingWork(strayQuote.contest, strayQuote.index, strayQuote.diagnostics);
  EXPECT_EQ(testing::messages(strayQuote.diagnostics), "cards.csv:2: error: " + testing::strayQuote + "\n");

  // Saved without its header: the first row is data, and the line to put
  // before it is given, as many columns as the row has.
  ContestFiles headerless =
      testing::contestFiles("", "1,Steers,placing,50,1234,3-2-5,\n", "", "1,1,1234\n2,1,1234\n");
  headerless.contestants = "1,Ann,d,,individual\n2,Bob,d,,individual\n";
  EXPECT_EQ(testing::messages(testing::scoreFiles(headerless).diagnostics),
            "contestants.csv:1: error: the header row is missing (the first line is data): put this line "
            "first: number,name,division,team,role\n");
}

// The summary counts nothing of a file that could not be read whole, nor
// what is counted of its rows: the cards and reasons scores of the
// contestants and classes known, and those missing.
TEST(Check, TheSummaryCountsOnlyWhatTheFilesReadWholeGive) {
  const std::map<std::string, std::string> whole{
      {"contest.toml",
       "name = \"Show\"\n[tiebreak]\nindividuals = [\"reasons\"]\n[[division]]\nid = \"d\"\nname = \"D\"\n"},
      {"classes.csv", std::string(testing::placingHeader) + "1,Steers,placing,50,1234,3-2-5,50\n"},
      {"contestants.csv",
       std::string(testing::contestantHeader) + "1,Ann,d,,individual\n2,Bob,d,,individual\n"},
      {"cards.csv", std::string(testing::cardHeader) + "1,1,1234\n2,1,1234\n"},
      {"reasons.csv", std::string(testing::reasonsHeader) + "1,1,40\n2,1,41\n"},
  };
  struct Case {
    std::string file;  // whose line 3 opens a quote it never closes
    std::string text;
    std::string counts;
  };
  const std::vector<Case> cases{
      {"", "",
       "0 errors, 0 warnings; 2 contestants, 1 class, 2 cards, 0 missing, 2 reasons scores, 0 missing"},
      {"cards.csv", std::string(testing::cardHeader) + "1,1,1234\n2,\"1,1234\n",
       "1 error, 0 warnings; 2 contestants, 1 class, 2 reasons scores, 0 missing"},
      {"reasons.csv", std::string(testing::reasonsHeader) + "1,1,40\n2,\"1,41\n",
       "1 error, 0 warnings; 2 contestants, 1 class, 2 cards, 0 missing"},
      {"contestants.csv",
       std::string(testing::contestantHeader) + "1,Ann,d,,individual\n2,\"Bob,d,,individual\n",
       "1 error, 0 warnings; 1 class"},
      {"classes.csv", std::string(testing::placingHeader) + "1,Steers,placing,50,1234,3-2-5,50\n2,\"Gilts\n",
       "1 error, 0 warnings; 2 contestants"},
  };
  for (const Case& c : cases) {
    const placings::testing::ScratchFolder scratch("contest-summary");
    const std::string& folder = scratch.path();
    for (const auto& [name, text] : whole)
      std::ofstream(folder + "/" + name) << (name == c.file ? c.text : text);
    std::ostringstream out;
    EXPECT_EQ(runCheck(folder, out), c.file.empty() ? 0 : 1) << c.file;
    const std::string error =
        c.file.empty() ? "" : folder + "/" + c.file + ":3: error: " + testing::strayQuote + "\n";
    EXPECT_EQ(out.str(), error + folder + ": " + c.counts + "\n") << c.file;
  }
}

// A message given on many lines of a file is listed for three of them,
// then once for the rest; the errors come before the warnings.
TEST(Check, AMessageOfManyLinesIsListedThreeTimesThenCounted) {
  std::string cards;
  for (int p = 1; p <= 12; ++p) cards += "1,1,1234,x\n";
  const testing::Scored scored = testing::scoreFiles(testing::contestFiles(
      "", "1,Steers,placing,50,1234,3-2-9,\n", "1,Ann,d,,individual\n", cards + "1,2,1234\n1,2,1234,x\n"));
  EXPECT_EQ(testing::messages(scored.diagnostics),
            "cards.csv:2: error: 4 fields, but the header has 3\n"
            "cards.csv:3: error: 4 fields, but the header has 3\n"
            "cards.csv:4: error: 4 fields, but the header has 3\n"
            "cards.csv: error: and 10 more lines like it (lines 5\u201315)\n"
            "cards.csv:14: error: unknown class 2\n"
            "classes.csv:2: warning: class 1: cut 3 is 9, above 8\n");

  // Four lines are listed whole: the fourth would take a line anyway.
  const testing::Scored four = testing::scoreFiles(
      testing::contestFiles("", "1,Steers,placing,50,1234,3-2-5,\n", "1,Ann,d,,individual\n",
                            "1,1,1234,x\n1,1,1234,x\n"
                            "1,1,1234,x\n1,1,1234,x\n"));
  EXPECT_EQ(testing::messages(four.diagnostics).size(),
            4 * std::string("cards.csv:2: error: 4 fields, but the header has 3\n").size());
}

// The slips that officials miss, each at its line: a team short of
// members, team names that differ only by a slip or a letter, two contestants of one
// name, reasons without a card, a card of a class outside the division, a
// class whose reversed placing scores below 0.
TEST(Check, WarnsOfTheSlipsOfficialsMiss) {
  const testing::Scored scored = testing::scoreFiles(testing::contestFiles(
      "[teams]\ncounted = 2\n[tiebreak]\nindividuals = [\"reasons\"]\nteams = [\"reasons\"]",
      "1,Steers,placing,50,1234,2-8-5,50\n",
      "1,Ann Lee,d,Benton,member\n2,Bob,d,Benton,member\n3,Cy,d,Bentn,member\n"
      "4,Dee,d,Queen Annes,member\n5,Ed,d,Queen Anne's,member\n6,Fay,d,Queen Anne's,member\n"
      "7,ann lee,d,,individual\n",
      "1,1,1234\n2,1,1234\n3,1,1234\n4,1,1234\n5,1,1234\n6,1,1234\n",
      "1,1,40\n2,1,40\n3,1,40\n4,1,40\n5,1,40\n6,1,40\n7,1,40\n"));
  EXPECT_EQ(
      testing::messages(scored.diagnostics),
      "classes.csv:2: warning: class 1: the fully reversed placing scores -3, below a blank card's 0\n"
      "contestants.csv:4: warning: team Bentn of division d has 1 member, fewer than the 2 counted\n"
      "contestants.csv:4: warning: teams Benton and Bentn of division d are one letter apart; if they are "
      "one team, write its name alike\n"
      "contestants.csv:5: warning: team Queen Annes of division d has 1 member, fewer than the 2 counted\n"
      "contestants.csv:6: warning: teams Queen Annes and Queen Anne's of division d differ only in case, "
      "accents, spaces or punctuation\n"
      "contestants.csv:8: warning: contestants 1 and 7 have the same name, ann lee\n"
      "reasons.csv:8: warning: contestant 7, class 1: reasons but no card\n");
}

// One slip, one message at its cause: a key that most cards give another
// count of answers than is the key's error, with both counts, and its
// cards are not each one; a card of a key most cards agree with still is.
// A key of more answers than most cards give is a warning, since cards may
// leave the last questions unanswered.
TEST(Check, AKeyThatMostCardsDisagreeWithIsTheErrorOfTheKey) {
  const testing::Scored scored = testing::scoreFiles(testing::contestFiles(
      "", "Q1,Quiz,questions,2,ABDC ABCDAB,,\nQ2,Quiz,questions,2,ABCD,,\nQ3,Quiz,questions,2,ABCDA,,\n",
      "1,Ann,d,,individual\n2,Bob,d,,individual\n3,Cy,d,,individual\n",
      "1,Q1,ABDCABCDAB\n2,Q1,ABDCABCDAB\n3,Q1,ABDCABCDAA\n1,Q2,ABCD\n2,Q2,ABCD\n3,Q2,ABCDA\n"
      "1,Q3,ABCD\n2,Q3,ABCD\n3,Q3,ABCDA\n"));
  EXPECT_EQ(testing::messages(scored.diagnostics),
            "classes.csv:2: error: class Q1: the answer key has 2 answers, but most cards have 10 (3 of 3); "
            "check the key\n"
            "cards.csv:7: error: contestant 3, class Q2: the card has more answers than the 4 questions\n"
            "classes.csv:4: warning: class Q3: the answer key has 5 answers, but most cards have 4 (2 of 3); "
            "check the key\n");

  // One card alone is no sign that the key is wrong.
  const testing::Scored one = testing::scoreFiles(
      testing::contestFiles("", "Q,Quiz,questions,2,AB,,\n", "1,Ann,d,,individual\n", "1,Q,ABCD\n"));
  EXPECT_EQ(testing::messages(one.diagnostics),
            "cards.csv:2: error: contestant 1, class Q: the card has more answers than the 2 questions\n");
}

// A contestant's row given twice is one error, which names the first; it
// is not also two contestants of the same name.
TEST(Check, AContestantGivenTwiceIsOneError) {
  const testing::Scored scored = testing::scoreFiles(
      testing::contestFiles("", "1,Steers,placing,50,1234,3-2-5,\n",
                            "1,Ann Lee,d,,individual\n2,Bob,d,,individual\n1,Ann Lee,d,,individual\n", ""));
  EXPECT_EQ(testing::messages(scored.diagnostics),
            "contestants.csv:4: error: contestant 1 is given twice (the first is on line 2)\n");
}

// A division is found without regard to case, so that "Senior" is the
// division senior; an unknown one lists those known, and its many rows are
// listed as one message. Two divisions that differ only in case are one
// given twice.
TEST(Check, DivisionsAreFoundInAnyCase) {
  const testing::Scored scored = testing::scoreFiles(testing::wholeFiles(
      "name = \"Show\"\n[[division]]\nid = \"senior\"\nname = \"S\"\n[[division]]\nid = \"junior\"\n"
      "name = \"J\"\n[[division]]\nid = \"Senior\"\nname = \"T\"\n",
      std::string(testing::placingHeader) + "1,Steers,placing,50,1234,3-2-5,\n",
      std::string(testing::contestantHeader) +
          "1,Ann,Senior,,individual\n2,Bob,SENIOR,,individual\n3,Cy,junior,,individual\n"
          "4,Di,Snr,,individual\n5,Ed,Snr,,individual\n6,Flo,Snr,,individual\n7,Gus,Snr,,individual\n"
          "8,Hal,Snr,,individual\n",
      std::string(testing::cardHeader)));
  EXPECT_EQ(
      testing::messages(scored.diagnostics),
      "contest.toml:8: error: division Senior is given twice\n"
      "contestants.csv:5: error: contestant 4: unknown division Snr (the divisions are senior, junior)\n"
      "contestants.csv:6: error: contestant 5: unknown division Snr (the divisions are senior, junior)\n"
      "contestants.csv:7: error: contestant 6: unknown division Snr (the divisions are senior, junior)\n"
      "contestants.csv: error: and 2 more lines like it (lines 8\u20139)\n");
  EXPECT_EQ(scored.index.contestantDivision, (std::vector<std::size_t>{0, 0, 1, 0, 0, 0, 0, 0}));
  ASSERT_EQ(scored.resolved.divisions.size(), 2u);
  EXPECT_EQ(scored.resolved.divisions[0].individuals.size(), 2u);
}

// Each team's name and how many members it counts or drops, in name order.
std::vector<std::string> teamsAndMembers(const testing::Scored& scored) {
  std::vector<std::string> teams;
  for (const TeamResult& team : scored.resolved.teams)
    teams.push_back(std::string(team.name) + " " + std::to_string(team.counted.size() + team.dropped.size()));
  std::sort(teams.begin(), teams.end());
  return teams;
}

// Team names of one division that differ only in case or in the blanks
// around them are one team, written as most of its rows write it, in the
// team standings and beside each member. Names a digit apart, or short
// names a letter apart, are other teams without a word.
TEST(Check, TeamNamesOfOneDivisionInAnyCaseAreOneTeam) {
  const testing::Scored scored = testing::scoreFiles(testing::wholeFiles(
      "name = \"Show\"\n[teams]\ncounted = 1\n[[division]]\nid = \"sr\"\nname = \"Senior\"\n"
      "[[division]]\nid = \"jr\"\nname = \"Junior\"\n",
      std::string(testing::placingHeader) + "1,Steers,placing,50,1234,3-2-5,\n",
      std::string(testing::contestantHeader) +
          "1,Ann,sr,benton,member\n2,Bob,sr,Benton,member\n3,Cy,sr,\"  Benton \",member\n"
          "4,Di,SR,BENTON,member\n5,Ed,jr,benton,member\n6,Flo,jr,Team 1,member\n7,Gus,jr,Team 2,member\n"
          "8,Hal,jr,Linn,member\n9,Ida,jr,Lynn,member\n",
      std::string(testing::cardHeader)));
  EXPECT_EQ(testing::messages(scored.diagnostics), "");
  EXPECT_EQ(teamsAndMembers(scored),
            (std::vector<std::string>{"Benton 4", "Linn 1", "Lynn 1", "Team 1 1", "Team 2 1", "benton 1"}));
  EXPECT_EQ(scored.contest.contestants[0].team, "Benton");
  EXPECT_EQ(scored.contest.contestants[4].team, "benton") << "the junior team is a team of its own";
}

// Look-alike team names are one team or a warning, never a second team
// without a word: names one after NFKC case folding with the ignorable
// characters left out (full-width letters, a joiner between two letters,
// decomposed accents) are one team; a letter of another script, or other
// punctuation, is a warning. A combining grapheme joiner is refused.
TEST(Check, LookAlikeTeamNamesAreOneTeamOrAWarning) {
  const testing::Scored scored = testing::scoreFiles(testing::contestFiles(
      "[teams]\ncounted = 1\n[tiebreak]\nindividuals = [\"reasons\"]\nteams = [\"reasons\"]",
      "1,Steers,placing,50,1234,3-2-5,\n",
      "1,Ann,d,Ridge,member\n2,Bob,d,Ridge,member\n3,Cy,d,ridge,member\n"
      "4,Di,d,\uFF32\uFF49\uFF44\uFF47\uFF45,member\n5,Ed,d,Ri\u200Ddge,member\n"
      "6,Flo,d,Ri\u034Fdge,member\n7,Gus,d,B\u00E9nton,member\n8,Hal,d,Be\u0301nton,member\n"
      "9,Ida,d,R\u0456dge,member\n10,Jo,d,Queen Anne's,member\n11,Kay,d,Queen Anne\u2019s,member\n"
      "12,\uFF2B\uFF41\uFF59,d,,individual\n",
      "", ""));
  EXPECT_EQ(testing::messages(scored.diagnostics),
            "contestants.csv:7: error: a field holds the invisible character \\u{34f}\n"
            "contestants.csv:10: warning: teams Ridge and R\u0456dge of division d are one letter apart; if "
            "they are one team, write its name alike\n"
            "contestants.csv:12: warning: teams Queen Anne's and Queen Anne\u2019s of division d differ only "
            "in case, accents, spaces or punctuation\n"
            "contestants.csv:13: warning: contestants 11 and 12 have the same name, \uFF2B\uFF41\uFF59\n");
  EXPECT_EQ(teamsAndMembers(scored),
            (std::vector<std::string>{"B\u00E9nton 2", "Queen Anne's 1", "Queen Anne\u2019s 1", "Ridge 5",
                                      "R\u0456dge 1"}));
}

// Before the results: no tie-break chain is said once, and the work
// missing is listed by class, twenty numbers at most.
TEST(Check, RemindsOfTheTieBreakAndTheMissingWork) {
  std::string contestants;
  std::string cards;
  for (int p = 1; p <= 30; ++p) {
    contestants += std::to_string(p) + ",C" + std::to_string(p) + ",d,,individual\n";
    if (p <= 5) cards += std::to_string(p) + ",1,1234\n" + std::to_string(p) + ",2,1234\n";
  }
  cards += "6,2,1234\n";
  testing::Scored scored = testing::scoreFiles(testing::contestFiles(
      "", "1,Market steers,placing,50,1234,3-2-5,50\n2,Market lambs,placing,50,1234,3-2-5,\n", contestants,
      cards, "1,1,40\n2,1,40\n3,1,40\n"));
  remindOfMissingWork(scored.contest, scored.index, scored.diagnostics);
  std::string upTo26;
  for (int p = 6; p <= 25; ++p) upTo26 += std::to_string(p) + ", ";
  EXPECT_EQ(testing::messages(scored.diagnostics),
            "contest.toml: warning: no tie-break chain for individuals: tied contestants share their rank\n"
            "cards.csv: note: class 1 Market steers: no card from " +
                upTo26 +
                "\u2026 (25 of 30)\n"
                "cards.csv: note: class 2 Market lambs: no card from 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, "
                "17, 18, 19, "
                "20, 21, 22, 23, 24, 25, 26, \u2026 (24 of 30)\n"
                "reasons.csv: note: class 1 Market steers: no reasons from 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, "
                "14, 15, "
                "16, 17, 18, 19, 20, 21, 22, 23, \u2026 (27 of 30)\n");
}

// A team is a name within its division: the senior and the junior Albany
// are ranked apart, each among its own division's teams.
TEST(Check, TeamsOfOneNameInTwoDivisionsAreTwoTeams) {
  const testing::Scored scored = testing::scoreFiles(testing::wholeFiles(
      "name = \"Show\"\n[teams]\ncounted = 1\n[tiebreak]\nindividuals = [\"reasons\"]\n"
      "teams = [\"reasons\"]\n[[division]]\nid = \"sr\"\nname = \"Senior\"\n[[division]]\nid = \"jr\"\n"
      "name = \"Junior\"\n",
      std::string(testing::placingHeader) + "1,Steers,placing,50,1234,3-2-5,\n",
      std::string(testing::contestantHeader) + "1,Ann,sr,Albany,member\n2,Bob,jr,Albany,member\n"
                                               "3,Cy,jr,Benton,member\n",
      std::string(testing::cardHeader) + "1,1,1234\n2,1,2134\n3,1,1234\n"));
  EXPECT_EQ(testing::messages(scored.diagnostics), "");
  ASSERT_EQ(scored.resolved.teams.size(), 3u);
  ASSERT_EQ(scored.resolved.divisions.size(), 2u);
  const DivisionResults& junior = scored.resolved.divisions[1];
  ASSERT_EQ(junior.teams.size(), 2u);
  const TeamResult& first = scored.resolved.teams[junior.teams[0].item];
  const TeamResult& second = scored.resolved.teams[junior.teams[1].item];
  EXPECT_EQ(first.name, "Benton");
  EXPECT_EQ(first.totals.total(), 5000);
  EXPECT_EQ(second.name, "Albany");
  EXPECT_EQ(second.totals.total(), 4700) << "the junior Albany counts Bob alone";
  EXPECT_EQ(scored.resolved.teams[scored.resolved.divisions[0].teams[0].item].totals.total(), 5000);
}

}  // namespace
}  // namespace placings::contest

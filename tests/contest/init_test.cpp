// The example contest of `init`: written once and never over a folder that
// holds a contest, it passes the check, shows what it promises, and its
// results in the three formats agree: the CSV read back gives the text
// report's figures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "contest/commands.h"
#include "contest/example_contest.h"
#include "contest/model/hundredths.h"
#include "contest_builder.h"
#include "support/contest_reports.h"
#include "support/csv_table.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace placings::contest {
namespace {

using placings::testing::readFile;
using testing::CsvRow;
using testing::CsvTable;
using testing::readCsv;

namespace fs = std::filesystem;

// Splits at whitespace, so the padding between columns gives no empty words. A name of several
// words becomes several entries, which is why the rows below are read from both ends.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> found;
  for (std::string word; in >> word;) found.push_back(word);
  return found;
}

// The lines of one report of the text: from its heading to the next page.
std::vector<std::string> reportLines(const std::string& text, const std::string& heading) {
  // The newlines on both sides make the heading match as a whole line, not as part of another. A
  // heading that is absent gives npos, and substr then throws, which fails the test.
  const std::size_t start = text.find("\n" + heading + "\n");
  // The last report has no form feed after it: end is then npos, and substr stops at the end of
  // the text.
  const std::size_t end = text.find('\f', start);
  std::istringstream in(text.substr(start, end - start));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Gives each test a fresh example contest in a folder of its own. If init fails, the fatal
// assertion in SetUp keeps the test's body from running.
class ExampleContest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ostringstream out;
    std::ostringstream errors;
    ASSERT_EQ(runInit(folder_, out, errors), 0) << errors.str();
    EXPECT_EQ(out.str(),
              "An example contest is in " + folder_ + ". Next: placings-contest check " + folder_ + "\n");
  }

  // Members are initialised in the order they are declared: the scratch folder must exist before
  // its path is taken, and that path before the contest's folder is named. The subfolder itself is
  // left for init to create.
  const placings::testing::ScratchFolder scratchFolder_{"contest-init"};
  const std::string scratch_ = scratchFolder_.path();
  const std::string folder_ = scratch_ + "/county";
};

// The cards file is first cut down to its header, so that a second init that wrote anything there
// would show. The message names contest.toml, although the cards file stands in the folder as
// well.
TEST_F(ExampleContest, IsNeverWrittenOverAContest) {
  { std::ofstream(folder_ + "/cards.csv") << "contestant,class,answer\n"; }
  std::ostringstream out;
  std::ostringstream errors;
  EXPECT_EQ(runInit(folder_, out, errors), 1);
  EXPECT_EQ(errors.str(),
            "placings-contest: " + folder_ + "/contest.toml already exists; nothing was written\n");
  EXPECT_EQ(readFile(folder_ + "/cards.csv"), "contestant,class,answer\n");
}

// A folder that holds any file a contest's reading takes, a station's
// included, is part of a contest: nothing is written into it. Other files
// do not stop the example.
TEST(ExampleContestFolder, IsRefusedWhereAnyFileOfAContestIs) {
  // The refused names are a plain contest file and station files. The accepted ones each miss the
  // pattern in one way: no station name after the hyphen, another extension, or a prefix before
  // "cards".
  const struct {
    const char* file;
    bool refused;
  } cases[] = {{"cards-a.csv", true},     {"reasons-north.csv", true}, {"contestants.csv", true},
               {"notes.txt", false},      {"cards-.csv", false},       {"cards-a.txt", false},
               {"old-cards-a.csv", false}};
  for (const auto& c : cases) {
    const placings::testing::ScratchFolder scratch("contest-init");
    const std::string folder = scratch.path() + "/county";
    // Unlike in the fixture, the folder exists before init runs, so the accepted cases also show
    // that an existing folder can be used.
    fs::create_directory(folder);
    { std::ofstream(folder + "/" + c.file) << "contestant,class,answer\n"; }
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(runInit(folder, out, errors), c.refused ? 1 : 0) << c.file;
    // Listing the folder afterwards catches files the messages would not mention. A refusal must
    // leave the one file alone; otherwise the example's five files join it, which makes six. A
    // directory is listed in no fixed order, so names are compared only where there is one.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename());
    if (c.refused) {
      EXPECT_EQ(errors.str(),
                "placings-contest: " + folder + "/" + c.file + " already exists; nothing was written\n");
      EXPECT_EQ(names, std::vector<std::string>{c.file});
      EXPECT_EQ(readFile(folder + "/" + c.file), "contestant,class,answer\n");
    } else {
      EXPECT_EQ(errors.str(), "") << c.file;
      EXPECT_EQ(names.size(), 6u) << c.file;
    }
  }
}

// First checks the example through the command, then reads and scores the folder directly to look
// at parts the summary does not show. A warning does not fail the check, and the note on the
// missing card is not counted as a warning: the summary says 1, not 2.
TEST_F(ExampleContest, PassesTheCheckAndShowsEveryPart) {
  std::ostringstream out;
  EXPECT_EQ(runCheck(folder_, out), 0) << out.str();
  // The example shows a team short of a member and a missing card.
  EXPECT_EQ(out.str(),
            folder_ +
                "/contestants.csv:7: warning: team Valley of division senior has 2 members, fewer "
                "than the 3 counted\n" +
                folder_ + "/cards.csv: note: class Q Beef questions: no card from 221 (1 of 14)\n" + folder_ +
                ": 0 errors, 1 warning; 14 contestants, 7 classes, 92 cards, 1 missing, 28 reasons "
                "scores, 0 missing\n");

  // The folder must be read successfully before files is dereferenced, hence the fatal assertion.
  Diagnostics diagnostics;
  const auto files = readContestFolder(folder_, diagnostics);
  ASSERT_TRUE(files.has_value());
  const testing::Scored scored = testing::scoreFiles(*files);
  EXPECT_EQ(scored.resolved.divisions.size(), 2u);
  EXPECT_EQ(scored.resolved.teams.size(), 3u);
  // The counts by kind add up to the 7 classes of the summary, and the 2 classes with reasons, for
  // 14 contestants each, to its 28 reasons scores.
  std::map<ClassKind, long> kinds;
  long reasons = 0;
  for (const ContestClass& contestClass : scored.contest.classes) {
    ++kinds[contestClass.kind];
    if (contestClass.reasonsScale) ++reasons;
  }
  EXPECT_EQ(kinds, (std::map<ClassKind, long>{{ClassKind::placing, 4},
                                              {ClassKind::questions, 1},
                                              {ClassKind::selection, 1},
                                              {ClassKind::grading, 1}}));
  EXPECT_EQ(reasons, 2);
  // One entry separated by a step of the tie-break chain, in whichever division, is enough.
  bool brokenTie = false;
  for (const DivisionResults& division : scored.resolved.divisions) {
    for (const RankedEntry& entry : division.individuals) {
      brokenTie = brokenTie || entry.separation.kind == Separation::Kind::byStep;
    }
  }
  EXPECT_TRUE(brokenTie) << "the example shows a tie broken by the chain";
  // Two groups, whose leaders and awards the reports show.
  ASSERT_EQ(scored.contest.settings.groups.size(), 2u);
  // Each group lists its classes by position, counted from 0. Position 1 is in neither group, so a
  // class may stand outside them all.
  EXPECT_EQ(scored.resolved.groupClasses, (std::vector<std::vector<std::size_t>>{{0, 4, 5, 6}, {2, 3}}));
  const std::string awards = testing::textReport(scored.resolved, {ReportName::awards});
  for (const char* heading :
       {"High individuals: Beef", "High teams: Sheep and goats", "High individuals overall"})
    EXPECT_NE(awards.find(std::string("\n") + heading + "\n"), std::string::npos) << heading;
}

// Writes the same contest three times, changing only the format and the output of one request. CSV
// goes to a folder, since it makes a file per report; text and HTML go to one file each. The text
// is then parsed back into rows and compared with the CSV, while of the HTML only the title is
// checked.
TEST_F(ExampleContest, ResultsInEachFormatAgree) {
  std::ostringstream errors;
  ResultsRequest request{folder_, ReportFormat::text, scratch_ + "/results.txt", false};
  ASSERT_EQ(runResults(request, errors), 0) << errors.str();
  request.format = ReportFormat::csv;
  request.output = scratch_ + "/csv";
  ASSERT_EQ(runResults(request, errors), 0) << errors.str();
  request.format = ReportFormat::html;
  request.output = scratch_ + "/results.html";
  ASSERT_EQ(runResults(request, errors), 0) << errors.str();
  // The stream has gathered the output of all three runs, so one search covers them.
  EXPECT_EQ(errors.str().find("error"), std::string::npos) << errors.str();
  const std::string text = readFile(scratch_ + "/results.txt");
  EXPECT_NE(
      readFile(scratch_ + "/results.html").find("<h1>County Livestock Judging Contest - 2026-05-16</h1>"),
      std::string::npos);

  // Each standings row of the text: rank, number, ..., placings, selection,
  // grading, reasons, questions, total; a tie-break line under it.
  std::map<std::string, std::vector<std::string>> textRows;
  // The contestant number of the last standings row read: a tie-break line carries no number of
  // its own and belongs to that row.
  std::string previous;
  for (const std::string& line : reportLines(text, "1. Individual standings")) {
    const std::vector<std::string> w = words(line);
    const std::string tieBreak = "tie-break with the next: ";
    // Tried before the row pattern, so that a tie-break line is never taken for a row. Until a
    // first row is read there is nothing to attach it to.
    if (const std::size_t at = line.find(tieBreak); at != std::string::npos && !previous.empty()) {
      textRows[previous].back() = line.substr(at + tieBreak.size());
    } else if (w.size() >= 8 && std::isdigit(static_cast<unsigned char>(w[0][0])) != 0) {
      previous = w[1];
      // The six figures are taken from the end because names vary in their number of words. Eight
      // words are the least a row can have here: rank, number and the six figures. The last field
      // stays empty unless a tie-break line follows.
      textRows[previous] = {w[0],        w.end()[-6], w.end()[-5], w.end()[-4],
                            w.end()[-3], w.end()[-2], w.end()[-1], ""};
    }
  }
  Diagnostics diagnostics;
  const CsvTable individuals =
      readCsv(readFile(scratch_ + "/csv/individuals.csv"), "individuals.csv", diagnostics);
  ASSERT_EQ(individuals.rows.size(), 14u);
  // The map is keyed by contestant number, so 14 entries also mean that no number was read twice
  // and no row was missed.
  ASSERT_EQ(textRows.size(), 14u);
  for (const CsvRow& row : individuals.rows) {
    const std::vector<std::string>& f = row.fields;
    // The selection and grading columns follow the others in CSV.
    ASSERT_EQ(individuals.header[10], "selection");
    ASSERT_EQ(individuals.header[11], "grading");
    // The CSV fields are put in the text's order: placings, selection, grading, reasons,
    // questions, total, tie-break. A number absent from the text makes operator[] insert an empty
    // row, which fails the comparison instead of going unnoticed.
    EXPECT_EQ(textRows[f[2]], (std::vector<std::string>{f[1], f[5], f[10], f[11], f[6], f[7], f[8], f[9]}))
        << "contestant " << f[2];
  }

  // Team rows: rank, team, total; under each, a row per member: number,
  // name, how the member counts, total.
  std::map<std::string, std::vector<std::string>> textTeams;
  // The team whose members are being read; member rows before the first team row are passed over.
  std::string team;
  for (const std::string& line : reportLines(text, "2. Team standings")) {
    const std::vector<std::string> w = words(line);
    // Exactly three words make a team row, which holds only while the example's team names are
    // single words.
    if (w.size() == 3 && std::isdigit(static_cast<unsigned char>(w[0][0])) != 0) {
      team = w[1];
      textTeams[team] = {w[0], w[2], ""};
    } else if (w.size() >= 4 && !team.empty() && w[w.size() - 2] == "counted" &&
               std::isdigit(static_cast<unsigned char>(w[0][0])) != 0) {
      // Collects the numbers of the counted members in the order of the text, with one space
      // between them, the form in which the CSV puts them in a single field.
      std::string& counted = textTeams[team][2];
      counted += (counted.empty() ? "" : " ") + w[0];
    }
  }
  const CsvTable teams = readCsv(readFile(scratch_ + "/csv/teams.csv"), "teams.csv", diagnostics);
  ASSERT_EQ(teams.rows.size(), 3u);
  for (const CsvRow& row : teams.rows) {
    const std::vector<std::string>& f = row.fields;
    EXPECT_EQ(textTeams[f[2]], (std::vector<std::string>{f[1], f[3], f[4]})) << "team " << f[2];
  }
  // Both CSV readings report into the same diagnostics, so this covers the two tables.
  EXPECT_EQ(diagnostics.errorCount(), 0);
}

// Each contestant's rank and totals, by number, and each team's rank and
// total, in the order of the results.
std::vector<std::string> standingsOf(const testing::Scored& scored) {
  std::vector<std::string> standings;
  for (const ContestantResult& result : scored.resolved.contestants) {
    const Totals& t = result.totals;
    // Names are left out on purpose: they differ between the languages, while numbers, ranks and
    // scores must not. The result holds the contestant's position in the contest's list, not the
    // number, so the number is looked up there.
    standings.push_back(std::to_string(scored.contest.contestants[result.contestant].number) + " rank " +
                        std::to_string(result.rank) + ": " + formatHundredths(t.placings) + " " +
                        formatHundredths(t.selection) + " " + formatHundredths(t.grading) + " " +
                        formatHundredths(t.reasons) + " " + formatHundredths(t.questions));
  }
  for (const TeamResult& team : scored.resolved.teams)
    standings.push_back("team rank " + std::to_string(team.rank) + ": " +
                        formatHundredths(team.totals.total()));
  return standings;
}

// Scores the example from memory, without a folder. The files are passed by position, so
// exampleContest must keep the order settings, classes, contestants, cards, reasons.
testing::Scored scoreExample(ExampleLanguage language) {
  const std::vector<ExampleFile> files = exampleContest(language);
  return testing::scoreFiles(testing::wholeFiles(files[0].contents, files[1].contents, files[2].contents,
                                                 files[3].contents, files[4].contents));
}

// The French example is the English one as a French office writes it:
// French names, headers and keywords, semicolons and decimal commas, the
// same contest card for card.
TEST(FrenchExample, IsTheSameContestInFrench) {
  const std::vector<ExampleFile> french = exampleContest(ExampleLanguage::french);
  // Fatal, because the lines below index the five files.
  ASSERT_EQ(french.size(), 5u);
  EXPECT_EQ(french[1].contents.substr(0, french[1].contents.find('\n')),
            "classe;nom;type;barème;officiel;écarts;raisons;animaux;grades;points");
  EXPECT_NE(french[0].contents.find("name = \"Concours régional de jugement de bétail\""), std::string::npos);
  // The newlines at both ends make this a whole row. With semicolons between the fields, the
  // commas inside the official placing and in the cut 2,5 need no quotes.
  EXPECT_NE(french[1].contents.find("\n4;Chèvres de boucherie;placement;50;B1,B3,B2,B4;2-2,5-3;;;;\n"),
            std::string::npos);
  EXPECT_NE(french[2].contents.find("\n204;Jules Faure;junior;Trèfle;suppléant\n"), std::string::npos);
  EXPECT_NE(french[4].contents.find("\n122;2;41,5\n"), std::string::npos);

  const testing::Scored inFrench = scoreExample(ExampleLanguage::french);
  // The message's wording stays English for a French contest; only the team's name comes from the
  // files. The line and the counts are those of the English example.
  EXPECT_EQ(
      testing::messages(inFrench.diagnostics),
      "contestants.csv:7: warning: team Vallée of division senior has 2 members, fewer than the 3 counted\n");
  const testing::Scored inEnglish = scoreExample(ExampleLanguage::english);
  // Equal lists mean that ranks, each part of the scores and the team totals agree, although one
  // contest writes 41,5 with a decimal comma.
  EXPECT_EQ(standingsOf(inFrench), standingsOf(inEnglish));
  EXPECT_EQ(inFrench.resolved.groupClasses, inEnglish.resolved.groupClasses);
  // The group has a French name of its own, while the classes it covers were just found to be the
  // same.
  EXPECT_EQ(inFrench.contest.settings.groups[1].name, "Ovins et caprins");
  EXPECT_EQ(inFrench.resolved.teams.size(), 3u);
}

}  // namespace
}  // namespace placings::contest

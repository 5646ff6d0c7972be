// The files as spreadsheets export them: another separator, decimal
// commas, Windows-1252, a byte-order mark and CR LF, header names in other
// cases and in French, French keywords, answers and cuts with separators,
// letters in lower case. Each export gives the reports of the clean folder.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "contest/report/reports.h"
#include "contest_builder.h"
#include "support/contest_reports.h"

namespace placings::contest {
namespace {

// The texts are chosen for the edits below. No field holds a comma, a semicolon or a tab, so a
// separator can be changed by plain replacement. There are decimals in a cut, 1.5, and in scores,
// 45.5 and 38.25; official answers in digits and in letters; and names whose accented letters all
// lie in the range that windows1252 converts.
const ContestFiles clean = testing::wholeFiles(
    "name = \"Spring show\"\n[teams]\ncounted = 1\n[[division]]\nid = \"sr\"\nname = \"Senior\"\n",
    "class,name,kind,scale,official,cuts,reasons_scale\n"
    "1,Market steers,placing,50,1234,3-2-5,50\n"
    "2,Breeding ewes,placing,50,ABCD,1.5-2-3,\n"
    "Q,Quiz,questions,2,ABDCA,,\n",
    "number,name,division,team,role\n"
    "1,Renée Dupré,sr,Benton,member\n"
    "2,José Núñez,sr,Benton,member\n"
    "3,Zoë Åberg,sr,Linn,member\n"
    "4,Chloé Noël,sr,Linn,alternate\n"
    "5,Anaïs,sr,,individual\n",
    "contestant,class,answer\n"
    "1,1,1243\n1,2,ABCD\n1,Q,ABDCA\n"
    "2,1,2134\n2,2,BACD\n2,Q,ABDCB\n"
    "3,1,4321\n3,2,ABDC\n3,Q,BBBBB\n"
    "4,1,1234\n4,2,DCBA\n4,Q,ABD\n"
    "5,1,1324\n5,2,ABCD\n5,Q,ABDCA\n",
    "contestant,class,score\n1,1,45.5\n2,1,40\n3,1,38.25\n4,1,41\n5,1,44\n");

using Edit = std::function<std::string(std::string)>;

// Replaces each occurrence of from, which must not be empty, or the loop would never end.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
  // The search goes on behind the text just put in. With "\n" replaced by "\r\n" in "a\nb", the
  // match is at 1 and the next search starts at 3; from 2 it would find the same newline again,
  // without end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// From UTF-8 to Windows-1252, for the characters of U+00A0 to U+00FF,
// which the two share.
std::string windows1252(const std::string& text) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // char may be signed, and then a byte such as 0xC3 would be negative and equal neither
    // constant.
    const auto c = static_cast<unsigned char>(text[at]);
    // In UTF-8 these characters have two bytes: 0xC2 leads U+00A0 to U+00BF, and 0xC3 leads U+00C0
    // to U+00FF.
    if (c == 0xC3 || c == 0xC2) {
      // The low six bits of the second byte join the top bits that the first one stands for. é is
      // C3 A9: A9 & 3F is 29, and with C0 that makes E9. The ++at takes the second byte here, so
      // the loop does not see it again.
      bytes += static_cast<char>((static_cast<unsigned char>(text[++at]) & 0x3F) | (c == 0xC3 ? 0xC0 : 0x80));
    } else {
      // ASCII passes unchanged. A character beyond U+00FF would pass as its UTF-8 bytes, so the
      // texts given to this function must not hold one.
      bytes += text[at];
    }
  }
  return bytes;
}

// Replaces the header, the first line, of a file.
Edit header(const std::string& names) {
  // The names are captured by value, since the edit is run long after the argument is gone. The
  // rest of the text is taken from the newline on, so names come without one; a text with no
  // newline at all would make substr throw.
  return [names](std::string text) { return names + text.substr(text.find('\n')); };
}

// One way of exporting the folder: an edit for each kind of CSV file, run on the text of the clean
// one. The settings have no edit, as they are not a spreadsheet.
struct Export {
  const char* name;
  Edit classes, contestants, cards, reasons;
  // All that may be said about the edited files; most exports must be read without a message.
  const char* messages = "";
};

const Edit same = [](std::string text) { return text; };
const Edit semicolons = [](std::string text) { return replaced(replaced(text, ",", ";"), ".", ","); };
const Edit tabs = [](std::string text) { return replaced(text, ",", "\t"); };
const Edit bomAndCrlf = [](std::string text) { return "\xEF\xBB\xBF" + replaced(text, "\n", "\r\n"); };

class SpreadsheetExport : public ::testing::TestWithParam<Export> {};

TEST_P(SpreadsheetExport, GivesTheReportsOfTheCleanFolder) {
  const Export& edit = GetParam();
  const testing::Scored expected = testing::scoreFiles(clean);
  // The clean folder must itself be without messages, or the comparison of the reports would rest
  // on a faulty model.
  ASSERT_EQ(testing::messages(expected.diagnostics), "");
  // Cards and reasons are lists of files, of which the clean folder uses the first.
  const testing::Scored scored = testing::scoreFiles(
      testing::wholeFiles(clean.settings, edit.classes(clean.classes), edit.contestants(clean.contestants),
                          edit.cards(clean.cards[0].text), edit.reasons(clean.reasons[0].text)));
  EXPECT_EQ(testing::messages(scored.diagnostics), edit.messages);
  EXPECT_EQ(testing::textReport(scored.resolved), testing::textReport(expected.resolved));
  const std::vector<testing::ReportFile> csv = testing::csvReports(scored.resolved);
  const std::vector<testing::ReportFile> expectedCsv = testing::csvReports(expected.resolved);
  // The files are compared in pairs by index, so their number must agree before the loop.
  ASSERT_EQ(csv.size(), expectedCsv.size());
  for (std::size_t file = 0; file < csv.size(); ++file)
    EXPECT_EQ(csv[file].contents, expectedCsv[file].contents) << csv[file].fileName;
}

// GoogleTest takes only letters, digits and underscores in the name of a case, which is why the
// names are written in that way. An edit given as same leaves its file clean, so a failure points
// to the other files of that case.
INSTANTIATE_TEST_SUITE_P(
    Exports, SpreadsheetExport,
    ::testing::Values(
        Export{"semicolons_and_decimal_commas", semicolons, semicolons, semicolons, semicolons},
        Export{"tabs", tabs, tabs, tabs, tabs},
        Export{"quoted_decimal_commas",
               [](std::string text) { return replaced(text, "1.5-2-3", "\"1,5-2-3\""); }, same, same,
               [](std::string text) { return replaced(text, "45.5", "\"45,5\""); }},
        Export{"windows_1252", same, windows1252, same, same,
               "contestants.csv: warning: the file is not UTF-8 and was read as Windows-1252; save it as "
               "\"CSV UTF-8\" next time\n"},
        Export{"byte_order_mark_and_crlf", bomAndCrlf, bomAndCrlf, bomAndCrlf, bomAndCrlf},
        Export{"header_names_in_other_cases", header("Class, NAME ,Kind,Scale,Official,CUTS,Reasons Scale"),
               header("Number,Name,Division,Team,Role"), header("Contestant,Class,Answer"),
               header("CONTESTANT,CLASS,SCORE")},
        Export{"french_header_names", header("classe,nom,type,barème,officiel,écarts,raisons"),
               header("numéro,nom,division,équipe,rôle"), header("concurrent,classe,réponse"),
               header("concurrent,classe,note")},
        Export{"french_header_names_without_accents",
               header("Classe,Nom,Type,Bareme,Officiel,Ecarts,Raisons"),
               header("Numero,Nom,Division,Equipe,Role"), header("Concurrent,Classe,Reponse"), same},
        Export{"header_names_and_keywords_full_width_or_decomposed",
               [](std::string text) {
                 // The word Placing in full-width letters, which are characters of their own and
                 // not ASCII.
                 return replaced(text, "placing", "\uFF30\uFF4C\uFF41\uFF43\uFF49\uFF4E\uFF47");
               },
               [](std::string text) {
                 return replaced(
                     replaced(
                         header("\uFF2E\uFF55\uFF4D\uFF42\uFF45\uFF52,Nom,Division,E\u0301quipe,Ro\u0302le")(
                             text),
                         "member", "MEMBRE"),
                     "alternate", "supple\u0301ant");
               },
               header("concurrent,classe,re\u0301ponse"), same},
        Export{"french_keywords", [](std::string text) { return replaced(text, "placing", "placement"); },
               [](std::string text) {
                 // The header names stay English, so the language of the keywords must not depend
                 // on that of the header.
                 return replaced(replaced(replaced(text, "member", "membre"), "alternate", "suppléant"),
                                 "individual", "Individuel");
               },
               same, same},
        Export{"answers_and_cuts_with_separators",
               [](std::string text) {
                 // "ABCD," is searched with its comma, which marks the end of the official answer,
                 // and the comma is put back so that the columns stay in place.
                 return replaced(replaced(replaced(text, "3-2-5", "3 2 5"), "1.5-2-3", "1.5/2/3"), "ABCD,",
                                 "A-B-C-D,");
               },
               same,
               [](std::string text) {
                 // Three cards, each with another separator: a hyphen, a space and a slash. The
                 // other cards keep their plain form in the same file.
                 return replaced(replaced(replaced(text, "1243", "1-2-4-3"), "2134", "2 1 3 4"), "ABDCB",
                                 "A/B/D/C/B");
               },
               same},
        Export{"cuts_separated_by_commas",
               [](std::string text) { return replaced(text, "3-2-5", "\"3,2,5\""); }, same, same, same},
        Export{"letters_in_lower_case", same, same,
               [](std::string text) { return replaced(replaced(text, "BACD", "bacd"), "BBBBB", "bbbbb"); },
               same}),
    [](const auto& info) { return std::string(info.param.name); });

// Optional columns left out: no reasons_scale is no class with reasons, no
// team and role is every contestant an individual.
TEST(SpreadsheetColumns, OptionalColumnsMayBeLeftOut) {
  // The std::nullopt leaves out the reasons scores, which no class here could use.
  const testing::Scored scored = testing::scoreFiles(testing::wholeFiles(
      clean.settings, "class,name,kind,scale,official,cuts\n1,Market steers,placing,50,1234,3-2-5\n",
      "number,name,division\n1,Renée,sr\n2,José,sr\n", "contestant,class,answer\n1,1,1234\n2,1,2134\n",
      std::nullopt));
  EXPECT_EQ(testing::messages(scored.diagnostics), "");
  ASSERT_EQ(scored.contest.classes.size(), 1u);
  EXPECT_FALSE(scored.contest.classes[0].reasonsScale);
  ASSERT_EQ(scored.contest.contestants.size(), 2u);
  EXPECT_EQ(scored.contest.contestants[0].role, Role::individual);
  // The settings do count one member for a team, but without a team column there is no team to
  // rank.
  EXPECT_TRUE(scored.resolved.teams.empty());

  // A team column alone makes those with a team its members.
  const testing::Scored teams = testing::scoreFiles(testing::wholeFiles(
      clean.settings, clean.classes, "number,name,division,team\n1,Renée,sr,Benton\n2,José,sr,\n",
      "contestant,class,answer\n"));
  // The role follows from the team field of each row: Renée has Benton, while José's field is
  // empty. The cards hold only their header, as the roles do not depend on them.
  EXPECT_EQ(teams.contest.contestants[0].role, Role::member);
  EXPECT_EQ(teams.contest.contestants[1].role, Role::individual);
}

}  // namespace
}  // namespace placings::contest

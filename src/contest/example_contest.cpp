/*
 * Builds the five files of a small example contest in memory, in English or French, and writes
 * nothing to the disk. exampleContest picks one ExampleWords, fills the settings form with its
 * texts and passes it to a function for each CSV file, which lays the rows out through CsvText.
 * The data tables are shared by both languages; only the words, the separator and the decimal mark
 * differ. Class identifiers, contestant numbers and division names are repeated across the files
 * and must agree, so a change to one means a change in each place that uses it.
 */
#include "contest/example_contest.h"

#include <array>
#include <string_view>

#include "contest/model/messages.h"

namespace placings::contest {

namespace {

// The words of the example in one language: its names, the comments of its
// settings, and the headers and keywords of its CSV files as the reader
// takes them. The contest is the same in both languages, card for card.
struct ExampleWords {
  // The texts named about stand bare on lines of the settings file, so each carries its own # on
  // every line and ends without a line break, which the form supplies.
  const char* aboutTheFiles;
  const char* contestName;
  const char* aboutCounted;
  const char* aboutTieBreak;
  const char* seniorName;
  const char* juniorName;
  const char* aboutJuniors;
  const char* aboutGroups;
  const char* beefName;
  const char* sheepName;
  // A French spreadsheet writes a semicolon between fields and a decimal
  // comma.
  char separator;
  // Put in place of the point by CsvText::number, in the fields that are passed through it.
  char decimalMark;
  // A header is written as it stands, not through CsvText::row, so its columns must already be
  // joined by this language's separator and follow the order in which the rows give their fields.
  const char* classesHeader;
  const char* contestantsHeader;
  const char* cardsHeader;
  const char* reasonsHeader;
  // The kinds of class and the roles as the rows write them. The kind "questions" has no field
  // here, as classesText writes the same word in both languages.
  const char* placing;
  const char* selection;
  const char* grading;
  const char* member;
  const char* alternate;
  const char* individual;
  // In the order of classIds, class 1 first and Q last.
  std::array<const char*, 7> classNames;
  std::array<const char*, 3> teamNames;
};

constexpr ExampleWords english{
    .aboutTheFiles =
        "# The contest's settings; the other files are CSV, one row a line, with a\n"
        "# header row. Run `placings-contest check` on this folder after each change.",
    .contestName = "County Livestock Judging Contest",
    .aboutCounted = "# The best 3 member totals make a team's total (\"all\" for every member).",
    .aboutTieBreak = "# Equal totals are ordered by these steps in turn, the higher value first.",
    .seniorName = "Senior",
    .juniorName = "Junior",
    .aboutJuniors = "# Juniors do not judge the goats.",
    .aboutGroups =
        "# Classes ranked as one, each with its leaders and awards. The awards are\n"
        "# read by default for the groups, each kind, the teams, then overall;\n"
        "# [awards] order = [\"group:beef\", \"reasons\", \"teams\", \"overall\"] chooses.",
    .beefName = "Beef",
    .sheepName = "Sheep and goats",
    .separator = ',',
    .decimalMark = '.',
    .classesHeader = "class,name,kind,scale,official,cuts,reasons_scale,animals,grades,points",
    .contestantsHeader = "number,name,division,team,role",
    .cardsHeader = "contestant,class,answer",
    .reasonsHeader = "contestant,class,score",
    .placing = "placing",
    .selection = "selection",
    .grading = "grading",
    .member = "member",
    .alternate = "alternate",
    .individual = "individual",
    .classNames = {"Market steers", "Breeding gilts", "Market lambs", "Meat goats", "Replacement heifers",
                   "Feeder steers muscle", "Beef questions"},
    .teamNames = {"Ridge", "Valley", "Clover"},
};

// Each header has as many columns as its English one: ten, five, three and three. The sixth class
// name holds a comma, which needs no quotes here because the separator is a semicolon.
constexpr ExampleWords french{
    .aboutTheFiles =
        "# Les réglages du concours ; les autres fichiers sont en CSV, une rangée par\n"
        "# ligne, sous une ligne d'en-tête. Les noms des réglages et des étapes de\n"
        "# départage s'écrivent en anglais. Lancez `placings-contest check` sur ce\n"
        "# dossier après chaque modification.",
    .contestName = "Concours régional de jugement de bétail",
    .aboutCounted =
        "# Les 3 meilleurs totaux des membres font le total de l'équipe (\"all\" pour\n"
        "# tous les membres).",
    .aboutTieBreak =
        "# Les totaux égaux sont départagés par ces étapes tour à tour, la valeur la\n"
        "# plus haute d'abord.",
    .seniorName = "Seniors",
    .juniorName = "Juniors",
    .aboutJuniors = "# Les juniors ne jugent pas les chèvres.",
    .aboutGroups =
        "# Des classes classées ensemble, chacune avec ses meneurs et ses prix. Les\n"
        "# prix se lisent par défaut pour les groupes, chaque type, les équipes,\n"
        "# puis au total ; [awards] order = [\"group:beef\", \"reasons\", \"teams\",\n"
        "# \"overall\"] les choisit.",
    .beefName = "Bovins",
    .sheepName = "Ovins et caprins",
    .separator = ';',
    .decimalMark = ',',
    .classesHeader = "classe;nom;type;barème;officiel;écarts;raisons;animaux;grades;points",
    .contestantsHeader = "numéro;nom;division;équipe;rôle",
    .cardsHeader = "concurrent;classe;réponse",
    .reasonsHeader = "concurrent;classe;note",
    .placing = "placement",
    .selection = "sélection",
    .grading = "notation",
    .member = "membre",
    .alternate = "suppléant",
    .individual = "individuel",
    .classNames = {"Bouvillons de boucherie", "Cochettes de reproduction", "Agneaux de boucherie",
                   "Chèvres de boucherie", "Génisses de remplacement", "Bouvillons d'engraissement, muscle",
                   "Questions sur les bovins"},
    .teamNames = {"Crête", "Vallée", "Trèfle"},
};

// The numbered places are filled in the order of the list in exampleContest. Places 1, 4, 5, 8 and
// 9 stand inside quotes, so their words must hold no double quote. The division ids are the words
// contestantsText writes, and the junior division leaves out class 4, for which the juniors' cards
// are null.
constexpr const char* settingsForm = R"({0}
name = "{1}"
date = 2026-05-16

[teams]
{2}
counted = 3

[tiebreak]
{3}
individuals = ["reasons", "class:1", "questions"]
teams = ["reasons", "alternate"]

[[division]]
id = "senior"
name = "{4}"

[[division]]
id = "junior"
name = "{5}"
{6}
classes = ["1", "2", "3", "5", "6", "Q"]

{7}
[[group]]
id = "beef"
name = "{8}"
classes = ["1", "5", "6", "Q"]

[[group]]
id = "sheep"
name = "{9}"
classes = ["3", "4"]
)";

// The rows of a CSV file under its header, each field quoted where it
// holds the separator; numbers written with the language's decimal mark.
class CsvText {
 public:
  // The header comes without its line break, which is added here. The words are kept by reference
  // and must outlive the object, as the two constant sets do.
  CsvText(const ExampleWords& words, const char* header) : words_(words), text_(header) { text_ += '\n'; }

  // Returns the object itself so that rows can be chained. Quotes or line breaks inside a field
  // get no treatment, so the example's fields must hold none.
  CsvText& row(std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view field : fields) {
      // The separator goes before every field but the first, so empty fields at the end of a row
      // still keep their columns.
      if (!first) text_ += words_.separator;
      first = false;
      // B1,B3,B2,B4 is quoted in the English file, where the comma separates fields, and stands
      // bare in the French one.
      const bool quoted = field.find(words_.separator) != std::string_view::npos;
      if (quoted) text_ += '"';
      text_ += field;
      if (quoted) text_ += '"';
    }
    text_ += '\n';
    return *this;
  }

  // A number of the example, written with a point in the source.
  std::string number(std::string_view written) const {
    std::string text(written);
    // Every point is replaced, so the cuts 2-2.5-3 become 2-2,5-3 in French. Only numbers may be
    // passed here, since a point in a name would change too.
    for (char& c : text) {
      if (c == '.') c = words_.decimalMark;
    }
    return text;
  }

  std::string text() const { return text_; }

 private:
  const ExampleWords& words_;
  std::string text_;
};

// Each row gives all ten columns, with an empty field where the kind of class does not use one.
// Only classes 1 and 2 have a reasons scale, and reasonsText gives scores for these two. Class 4
// names its animals B1 to B4, which calls for separators between them in its answer.
std::string classesText(const ExampleWords& w) {
  CsvText csv(w, w.classesHeader);
  const std::array<const char*, 7>& name = w.classNames;
  // The string that csv.number makes for class 4 lasts until the end of this whole statement, long
  // enough for row to copy it into the text.
  return csv.row({"1", name[0], w.placing, "50", "2143", "3-2-5", "50", "", "", ""})
      .row({"2", name[1], w.placing, "50", "1324", "2-4-1", "50", "", "", ""})
      .row({"3", name[2], w.placing, "50", "4312", "1-3-2", "", "", "", ""})
      .row({"4", name[3], w.placing, "50", "B1,B3,B2,B4", csv.number("2-2.5-3"), "", "", "", ""})
      .row({"5", name[4], w.selection, "5", "1357", "", "", "12345678", "", ""})
      .row({"6", name[5], w.grading, "", "2 3 3 1", "", "", "1234", "1 2 3 4", "5 3 1 0"})
      .row({"Q", name[6], "questions", "2", "ABDCA", "", "", "", "", ""})
      .text();
}

// The teams differ in size on purpose of the settings' counted = 3: the first has four members and
// an alternate, the second two members only, and the third three members and an alternate.
// Individuals have an empty team field. The fourteen numbers are those of the cards and reasons
// tables.
std::string contestantsText(const ExampleWords& w) {
  CsvText csv(w, w.contestantsHeader);
  const std::array<const char*, 3>& team = w.teamNames;
  return csv.row({"101", "Émilie Durand", "senior", team[0], w.member})
      .row({"102", "Lucas Moreau", "senior", team[0], w.member})
      .row({"103", "Zoë Martin", "senior", team[0], w.member})
      .row({"104", "Hugo Petit", "senior", team[0], w.member})
      .row({"105", "Inès Roux", "senior", team[0], w.alternate})
      .row({"111", "José Núñez", "senior", team[1], w.member})
      .row({"112", "Anna Kowalski", "senior", team[1], w.member})
      .row({"121", "Chloé Bernard", "senior", "", w.individual})
      .row({"122", "Noah Schmidt", "senior", "", w.individual})
      .row({"201", "Léa Fontaine", "junior", team[2], w.member})
      .row({"202", "Tom Girard", "junior", team[2], w.member})
      .row({"203", "Maëlle Simon", "junior", team[2], w.member})
      .row({"204", "Jules Faure", "junior", team[2], w.alternate})
      .row({"221", "Sofia Rossi", "junior", "", w.individual})
      .text();
}

// Each contestant's cards of classes 1 to 6 and Q: none where the answer
// is null (the juniors' class 4, which they do not judge, and a card
// missing), a blank card where it is empty.
struct ContestantCards {
  const char* contestant;
  // One answer a class, at the same index as its identifier in classIds.
  std::array<const char*, 7> answers;
};

// The identifiers also stand in classesText and in the class lists of the settings form; the order
// here decides which column of the cards table belongs to which class.
constexpr std::array<const char*, 7> classIds{"1", "2", "3", "4", "5", "6", "Q"};

// Contestant 122 has an empty string for class 3, which becomes the row 122,3, with nothing after
// the last comma, while the null of 221 for Q leaves no row. The grades of class 6 appear both as
// 2331 and, with blanks, as 2 3 3 1.
constexpr std::array<ContestantCards, 14> cards{{
    {"101", {"2143", "1324", "4132", "B1,B3,B2,B4", "1357", "2331", "ABDCA"}},
    {"102", {"2134", "3124", "4312", "B3,B1,B2,B4", "1358", "2321", "ABDCB"}},
    {"103", {"1243", "1342", "4321", "B1,B2,B3,B4", "1537", "3331", "ABDAA"}},
    {"104", {"2413", "1234", "3412", "B1,B3,B4,B2", "2357", "2431", "BBDCA"}},
    {"105", {"2143", "1324", "4312", "B3,B1,B2,B4", "1358", "2321", "ABDCA"}},
    {"111", {"2134", "1324", "4312", "B1,B3,B2,B4", "1356", "2332", "ABDCC"}},
    {"112", {"2143", "3124", "4312", "B1,B2,B3,B4", "3571", "2331", "ABDCA"}},
    {"121", {"2143", "3124", "4312", "B3,B1,B2,B4", "1367", "1331", "ABDCA"}},
    {"122", {"4123", "1324", "", "B1,B3,B2,B4", "2468", "2 3 4 1", "ABCDA"}},
    {"201", {"2143", "1324", "4312", nullptr, "1357", "2331", "ABDCA"}},
    {"202", {"2134", "1342", "4132", nullptr, "1347", "3321", "ABDCA"}},
    {"203", {"1243", "1324", "4312", nullptr, "1357", "2331", "AADCA"}},
    {"204", {"2143", "3124", "4312", nullptr, "1358", "2431", "ABDCA"}},
    {"221", {"2413", "1324", "4312", nullptr, "1457", "2 3 3 1", nullptr}},
}};

// Goes contestant by contestant, then class by class. Of 14 times 7 places, 98 in all, the five
// juniors' class 4 and one missing card are null, which leaves 92 rows.
std::string cardsText(const ExampleWords& w) {
  CsvText csv(w, w.cardsHeader);
  for (const ContestantCards& contestant : cards) {
    for (std::size_t c = 0; c < classIds.size(); ++c) {
      // The test must come first: a string_view cannot be made from a null pointer.
      if (contestant.answers[c] != nullptr)
        csv.row({contestant.contestant, classIds[c], contestant.answers[c]});
    }
  }
  return csv.text();
}

// Each contestant's reasons scores of classes 1 and 2.
struct ContestantReasons {
  // The scores are kept as text with a point, and reasonsText gives them the language's decimal
  // mark.
  const char* contestant;
  const char* first;
  const char* second;
};

// Lists the same contestants as the cards table, in the same order. Every score lies within the
// reasons scale of 50 that classesText gives classes 1 and 2. The 41.5 of contestant 122 is the
// one score with a decimal part.
constexpr std::array<ContestantReasons, 14> reasons{{{"101", "46", "44"},
                                                     {"102", "45", "47"},
                                                     {"103", "41", "40"},
                                                     {"104", "38", "43"},
                                                     {"105", "44", "42"},
                                                     {"111", "47", "45"},
                                                     {"112", "44", "46"},
                                                     {"121", "45", "44"},
                                                     {"122", "39", "41.5"},
                                                     {"201", "43", "44"},
                                                     {"202", "45", "41"},
                                                     {"203", "40", "45"},
                                                     {"204", "42", "40"},
                                                     {"221", "44", "43"}}};

// Writes two rows for each contestant, 28 in all. The 41.5 comes out as 122,2,41.5 in English and
// as 122;2;41,5 in French, where the decimal comma needs no quotes.
std::string reasonsText(const ExampleWords& w) {
  CsvText csv(w, w.reasonsHeader);
  for (const ContestantReasons& contestant : reasons) {
    csv.row({contestant.contestant, "1", csv.number(contestant.first)});
    csv.row({contestant.contestant, "2", csv.number(contestant.second)});
  }
  return csv.text();
}

}  // namespace

std::vector<ExampleFile> exampleContest(ExampleLanguage language) {
  // Refers to one of the two constants, so the reference stays good for every CsvText made from
  // it.
  const ExampleWords& w = language == ExampleLanguage::french ? french : english;
  return {{"contest.toml",
           fill(settingsForm, {w.aboutTheFiles, w.contestName, w.aboutCounted, w.aboutTieBreak, w.seniorName,
                               w.juniorName, w.aboutJuniors, w.aboutGroups, w.beefName, w.sheepName})},
          {"classes.csv", classesText(w)},
          {"contestants.csv", contestantsText(w)},
          {"cards.csv", cardsText(w)},
          {"reasons.csv", reasonsText(w)}};
}

// Follows the language of the messages: "fr" gives the French example, and any other value the
// English one.
std::vector<ExampleFile> exampleContest() {
  return exampleContest(std::string_view(messagesLanguage()) == "fr" ? ExampleLanguage::french
                                                                     : ExampleLanguage::english);
}

}  // namespace placings::contest

#include "contest/model/messages.h"
#include "contest/model/text.h"
#include "contest/report/report_labels.h"
#include "contest/report/reports.h"

namespace placings::contest {

namespace {

// Every text from the contest's files is escaped: names are the officials'
// own, but a page must show them, not run them.
std::string escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

constexpr const char* style = R"(
body{font-family:sans-serif;margin:0 auto;max-width:60rem;padding:0 .75rem;line-height:1.35;color:#111}
h1{font-size:1.4rem;margin:.8rem 0}h2{font-size:1.2rem;border-bottom:2px solid #333;margin-top:1.5rem}
h3{font-size:1.05rem;margin:1rem 0 .3rem}p{margin:.2rem 0}
.scroll{overflow-x:auto}table{border-collapse:collapse;margin:.3rem 0 .8rem}
th,td{padding:.15rem .5rem;border-bottom:1px solid #ccc;text-align:left;vertical-align:top}
td.n,th.n{text-align:right;font-variant-numeric:tabular-nums}
.note{color:#555;font-size:.9em}
@media print{
  body{max-width:none;font-size:10pt}
  .report{break-after:page;page-break-after:always}
  .report:last-of-type{break-after:auto;page-break-after:auto}
  .scroll{overflow:visible}
  tr{break-inside:avoid}
}
)";

struct Cell {
  std::string text;  // already escaped
  bool number = false;
};

Cell text(std::string_view plain) { return {escape(plain), false}; }
Cell number(std::string_view plain) { return {escape(plain), true}; }

class Table {
 public:
  explicit Table(std::vector<Cell> headers) : html_("<div class=\"scroll\"><table>\n<tr>") {
    for (const Cell& header : headers) html_ += cell("th", header);
    html_ += "</tr>\n";
  }
  void row(const std::vector<Cell>& cells) {
    html_ += "<tr>";
    for (const Cell& c : cells) html_ += cell("td", c);
    html_ += "</tr>\n";
  }
  std::string done() const { return html_ + "</table></div>\n"; }

 private:
  static std::string cell(const char* tag, const Cell& c) {
    return std::string("<") + tag + (c.number ? " class=\"n\">" : ">") + c.text + "</" + tag + ">";
  }
  std::string html_;
};

std::string section(const std::string& id, const std::string& heading, const std::string& body) {
  return "<section class=\"report\" id=\"" + id + "\">\n<h2>" + escape(heading) + "</h2>\n" + body +
         "</section>\n";
}

std::string paragraph(const std::string& plain, const char* kind = nullptr) {
  return std::string(kind ? "<p class=\"" + std::string(kind) + "\">" : "<p>") + escape(plain) + "</p>\n";
}

std::string heading3(const std::string& plain) { return "<h3>" + escape(plain) + "</h3>\n"; }

std::string classesSection(const Contest& contest, const ContestIndex& index, const Results& results) {
  std::string body;
  for (std::size_t c = 0; c < contest.classes.size(); ++c) {
    if (!index.isCounted(contest, c)) continue;
    const ContestClass& contestClass = contest.classes[c];
    body += heading3(fill(tr("Class {0}: {1}"), {contestClass.id, contestClass.name}));
    body += paragraph(classDescription(contestClass));
    Table table({number(tr("No.")), text(tr("Name")), text(tr("Answer")), number(tr("Score")),
                 number(tr("Reasons")), text(tr("Status"))});
    for (std::size_t r : contestantsOfClass(index, results, c)) {
      const ContestantResult& result = results.contestants[r];
      const ClassEntry entry = *classEntry(contest, index, results, result, c);
      const Contestant& contestant = contest.contestants[result.contestant];
      table.row({number(std::to_string(contestant.number)), text(contestant.name), text(entry.answer),
                 number(scoreText(entry)), number(reasonsText(contestClass, entry)),
                 text(statusText(entry))});
    }
    body += table.done();
  }
  return section("classes", tr("1. Classes"), body);
}

std::string histogramSection(const Contest& contest, const Results& results) {
  std::string body;
  for (const Histogram& histogram : results.histograms) {
    const ContestClass& contestClass = contest.classes[histogram.contestClass];
    body += heading3(fill(tr("Class {0}: {1}"), {contestClass.id, contestClass.name}));
    body += paragraph(histogram.everyPlacing ? tr("Every placing, its score and how many gave it")
                                             : tr("The placings given, their score and how many gave them"),
                      "note");
    Table table({text(tr("Placing")), number(tr("Score")), number(tr("Count"))});
    for (const HistogramRow& row : histogram.rows) {
      table.row({text(joinIdentifiers(row.placing)), number(formatHundredths(row.score)),
                 number(std::to_string(row.count))});
    }
    body += table.done();
  }
  return section("placings", tr("2. Placings given"), body);
}

std::string divisionHeading(const Division& division) {
  return heading3(fill(tr("Division {0}: {1}"), {division.id, division.name}));
}

std::string individualsSection(const Contest& contest, const Results& results) {
  std::string body;
  for (const DivisionResults& division : results.divisions) {
    body += divisionHeading(contest.divisions[division.division]);
    Table table({number(tr("Rank")), number(tr("No.")), text(tr("Name")), text(tr("Team")),
                 number(tr("Placings")), number(tr("Reasons")), number(tr("Questions")), number(tr("Total")),
                 text(tr("Tie-break"))});
    for (const RankedEntry& entry : division.individuals) {
      const ContestantResult& result = results.contestants[entry.item];
      const Contestant& contestant = contest.contestants[result.contestant];
      table.row(
          {number(std::to_string(entry.rank)), number(std::to_string(contestant.number)),
           text(contestant.name), text(contestant.team), number(formatHundredths(result.totals.placings)),
           number(formatHundredths(result.totals.reasons)), number(formatHundredths(result.totals.questions)),
           number(formatHundredths(result.totals.total())),
           text(separationText(entry.separation, contest.settings.individualTieBreak, Wording::translated))});
    }
    body += table.done();
  }
  body += paragraph(tr("Tie-break: the step that put a contestant above the next one with the same total."),
                    "note");
  return section("individuals", tr("3. Individual standings"), body);
}

std::string leadersSection(const Contest& contest, const Results& results) {
  std::string body;
  for (const DivisionResults& division : results.divisions) {
    body += divisionHeading(contest.divisions[division.division]);
    for (const auto& [category, leaders] : division.leaders) {
      Table table({number(tr("Rank")), number(tr("No.")), text(tr("Name")), text(tr("Team")),
                   number(categoryName(category, Wording::translated))});
      for (const RankedEntry& entry : leaders) {
        const ContestantResult& result = results.contestants[entry.item];
        const Contestant& contestant = contest.contestants[result.contestant];
        table.row({number(std::to_string(entry.rank)), number(std::to_string(contestant.number)),
                   text(contestant.name), text(contestant.team),
                   number(formatHundredths(categoryTotal(result.totals, category)))});
      }
      body += table.done();
    }
  }
  return section("leaders", fill(tr("4. Leaders (the first {0} places)"), {std::to_string(leadingPlaces)}),
                 body);
}

std::string teamsSection(const Contest& contest, const Results& results) {
  std::string body;
  for (const DivisionResults& division : results.divisions) {
    if (division.teams.empty()) continue;
    body += divisionHeading(contest.divisions[division.division]);
    Table table({number(tr("Rank")), text(tr("Team")), number(tr("Total")), text(tr("Counted")),
                 text(tr("Dropped")), text(tr("Alternates")), text(tr("Tie-break"))});
    for (const RankedEntry& entry : division.teams) {
      const TeamResult& team = results.teams[entry.item];
      table.row({number(std::to_string(entry.rank)), text(team.name),
                 number(formatHundredths(team.totals.total())), text(countedText(contest, results, team)),
                 text(numbersOf(contest, results, team.dropped)),
                 text(numbersOf(contest, results, team.alternates)),
                 text(separationText(entry.separation, contest.settings.teamTieBreak, Wording::translated))});
    }
    body += table.done();
  }
  return section("teams", tr("5. Team standings"), body);
}

std::string contestantsSection(const Contest& contest, const ContestIndex& index, const Results& results) {
  std::string body;
  for (const ContestantResult& result : results.contestants) {
    body += heading3(contestantHeading(contest, result));
    Table table({text(tr("Class")), text(tr("Answer")), number(tr("Score")), number(tr("Reasons")),
                 text(tr("Status"))});
    for (std::size_t c : index.divisionClasses[result.division]) {
      const ContestClass& contestClass = contest.classes[c];
      const ClassEntry entry = *classEntry(contest, index, results, result, c);
      table.row({text(contestClass.id + " " + contestClass.name), text(entry.answer),
                 number(scoreText(entry)), number(reasonsText(contestClass, entry)),
                 text(statusText(entry))});
    }
    body += table.done();
    body += paragraph(totalsText(result));
  }
  return section("contestants", tr("6. Contestants"), body);
}

}  // namespace

std::string htmlReport(const Contest& contest, const ContestIndex& index, const Results& results) {
  // TRANSLATORS: the language code of the HTML page, as in <html lang="en">.
  const std::string language = tr("en");
  const std::string heading = contestTitle(contest.settings);
  std::string html = "<!DOCTYPE html>\n<html lang=\"" + escape(language) +
                     "\">\n<head>\n<meta charset=\"utf-8\">\n"
                     "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
                     escape(heading) + "</title>\n<style>" + style + "</style>\n</head>\n<body>\n<h1>" +
                     escape(heading) + "</h1>\n";
  html += classesSection(contest, index, results);
  html += histogramSection(contest, results);
  html += individualsSection(contest, results);
  html += leadersSection(contest, results);
  html += teamsSection(contest, results);
  html += contestantsSection(contest, index, results);
  return html + "</body>\n</html>\n";
}

}  // namespace placings::contest

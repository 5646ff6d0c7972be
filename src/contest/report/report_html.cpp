// The HTML renderer: one self-contained page, a section per report, built
// into one string.
#include "contest/model/messages.h"
#include "contest/report/report_labels.h"
#include "contest/report/report_tables.h"
#include "contest/report/reports.h"

namespace placings::contest {

namespace {

// Every text from the contest's files is escaped: names are the officials'
// own, but a page must show them, not run them.
bool needsEscape(char c) { return c == '&' || c == '<' || c == '>' || c == '"' || c == '\''; }

void appendEscaped(std::string& out, std::string_view text) {
  std::size_t from = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!needsEscape(text[at])) continue;
    out.append(text.data() + from, at - from);
    from = at + 1;
    switch (text[at]) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += "&#39;";
    }
  }
  out.append(text.data() + from, text.size() - from);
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

// An element holding a text: <tag class="kind">text</tag>, without the
// class when kind is null.
void appendElement(std::string& out, const char* tag, const char* kind, std::string_view text) {
  out += '<';
  out += tag;
  if (kind != nullptr) {
    out += " class=\"";
    out += kind;
    out += '"';
  }
  out += '>';
  appendEscaped(out, text);
  out += "</";
  out += tag;
  out += '>';
}

void appendCell(std::string& out, const Cell& cell, bool number) {
  NumberText room;
  out += number ? "<td class=\"n\">" : "<td>";
  appendEscaped(out, shownText(cell, room));
  out += "</td>";
}

void appendRows(std::string& out, const std::vector<Column>& columns, const Table& table) {
  out += "<div class=\"scroll\"><table>\n<tr>";
  for (const Column& column : columns) {
    if ((column.shown & inHtml) != 0) appendElement(out, "th", column.number ? "n" : nullptr, column.heading);
  }
  out += "</tr>\n";
  for (std::size_t at = 0; at < table.cells.size(); at += columns.size()) {
    out += "<tr>";
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if ((columns[c].shown & inHtml) != 0) appendCell(out, table.cells[at + c], columns[c].number);
    }
    out += "</tr>\n";
  }
  out += "</table></div>\n";
}

void appendTable(std::string& out, const std::vector<Column>& columns, const Table& table) {
  if (!table.heading.empty()) {
    appendElement(out, "h3", nullptr, table.heading);
    out += '\n';
  }
  if (table.headingOnly) return;
  if (!table.lead.empty()) {
    appendElement(out, "p", table.leadIsNote ? "note" : nullptr, table.lead);
    out += '\n';
  }
  appendRows(out, columns, table);
  if (!table.closing.empty()) {
    appendElement(out, "p", nullptr, table.closing);
    out += '\n';
  }
}

void appendReport(std::string& out, const Report& report) {
  out += "<section class=\"report\" id=\"";
  out += report.id;
  out += "\">\n";
  appendElement(out, "h2", nullptr, report.title);
  out += '\n';
  for (const Table& table : report.tables) appendTable(out, report.columnsOf(table), table);
  if (!report.htmlNote.empty()) {
    appendElement(out, "p", "note", report.htmlNote);
    out += '\n';
  }
  out += "</section>\n";
}

// About the length of the report's page, for room made once: a cell takes
// its tags and about as many bytes as its column is wide in the text.
std::size_t lengthHint(const Report& report) {
  constexpr std::size_t tags = 20;
  std::size_t length = 0;
  for (const Table& table : report.tables) {
    const std::vector<Column>& columns = report.columnsOf(table);
    std::size_t rowLength = tags;
    for (const Column& column : columns) rowLength += tags + std::max<std::size_t>(column.width, 8);
    length += 400 + table.cells.size() / std::max<std::size_t>(1, columns.size()) * rowLength;
  }
  return length;
}

}  // namespace

std::string htmlReport(const Contest& contest, const ContestIndex& index, const Results& results) {
  // TRANSLATORS: the language code of the HTML page, as in <html lang="en">.
  const std::string language = tr("en");
  const std::string heading = contestTitle(contest.settings);
  std::string html = "<!DOCTYPE html>\n<html lang=\"";
  appendEscaped(html, language);
  html +=
      "\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  appendElement(html, "title", nullptr, heading);
  html += "\n<style>";
  html += style;
  html += "</style>\n</head>\n<body>\n";
  appendElement(html, "h1", nullptr, heading);
  html += '\n';
  std::vector<Report> reports;
  std::size_t length = html.size() + 32;
  for (ReportName name : reportOrder)
    length += lengthHint(reports.emplace_back(buildReport(name, contest, index, results)));
  html.reserve(length);
  for (const Report& report : reports) appendReport(html, report);
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace placings::contest

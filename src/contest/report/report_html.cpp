// The HTML renderer: one self-contained page, a section per report, built
// into one string.
#include <algorithm>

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

// Print: each report and each division starts a page, a sheet is a page of
// its own (a team's, of several tables, kept together), the table headings repeat on every page and no row is
// split. A phone: a row keeps its main cells on its first line and folds the others, each with its column's
// name, under them, so that no table scrolls sideways.
constexpr const char* style = R"(
body{font-family:sans-serif;margin:0 auto;max-width:60rem;padding:0 .75rem;line-height:1.35;color:#111}
h1{font-size:1.4rem;margin:.8rem 0}h2{font-size:1.2rem;border-bottom:2px solid #333;margin-top:1.5rem}
h3{font-size:1.05rem;margin:1rem 0 .3rem}p{margin:.2rem 0}
.provisional{font-weight:bold;border:2px solid #b00;color:#b00;padding:.3rem .5rem;margin:.5rem 0}
nav ul{margin:.2rem 0;padding-left:1.2rem}
table{border-collapse:collapse;margin:.3rem 0 .8rem}
th,td{padding:.15rem .5rem;border-bottom:1px solid #ccc;text-align:left;vertical-align:top;overflow-wrap:anywhere}
tr.d td{border-bottom:none;color:#333;font-size:.95em}tr.sum td{font-weight:bold;border-top:1px solid #333}
.note{color:#555;font-size:.9em}
@media print{
  body{max-width:none;font-size:10pt}
  th,td{padding:.1rem .3rem}
  nav{display:none}
  .report{break-before:page}
  .page{break-before:page}
  .report>.page:first-of-type{break-before:auto}
  .sheet{break-inside:avoid}
  .sheet:not(.page){break-before:avoid}
  h3{break-after:avoid}
  thead{display:table-header-group}
  tr{break-inside:avoid}
}
@media screen and (max-width:40rem){
  body{padding:0 .4rem;overflow-wrap:anywhere}
  table{width:100%}
  tr{display:flex;flex-wrap:wrap;border-bottom:1px solid #ccc}
  th,td{flex:1 1 0;min-width:0;box-sizing:border-box;border-bottom:none;padding:.1rem .3rem}
  td:empty{flex:0 0 0;padding:0}
  tr::after{content:"";order:1;flex-basis:100%}
}
)";

// An element holding a text: <tag class="kind">text</tag>, without the
// class when kind is empty.
void appendElement(std::string& out, const char* tag, std::string_view kind, std::string_view text) {
  out += '<';
  out += tag;
  if (!kind.empty()) {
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

// Whether every table of the report has the report's columns, which the
// page's style then sets apart by their place.
bool sharesColumns(const Report& report) {
  return std::all_of(report.tables.begin(), report.tables.end(),
                     [](const Table& table) { return table.columns.empty(); });
}

// How a column's cells are set apart: right aligned (n), folded under the
// row on a phone (s), or on a line of their own there (b); in a report
// whose tables share its columns, by the page's style alone.
struct ColumnStyle {
  std::string kind;
  std::string opening;  // of each of its cells
};

std::vector<ColumnStyle> columnStyles(const std::vector<Column>& columns, bool byPlace) {
  std::vector<ColumnStyle> styles(columns.size(), ColumnStyle{{}, "<td>"});
  if (byPlace) return styles;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const Column& column = columns[c];
    if ((column.shown & inHtml) == 0) continue;
    std::string& kind = styles[c].kind;
    if (column.number) kind += "n";
    if (column.secondary) {
      kind += kind.empty() ? "s" : " s";
    } else if (!column.lineBelow.empty()) {
      kind += kind.empty() ? "b" : " b";
    }
    std::string& opening = styles[c].opening;
    opening = "<td";
    if (!kind.empty()) opening += " class=\"" + kind + "\"";
    opening += ">";
  }
  return styles;
}

void appendRows(std::string& out, const std::vector<Column>& columns, const Table& table, bool byPlace) {
  const std::vector<ColumnStyle> styles = columnStyles(columns, byPlace);
  out += "<table>\n<thead><tr>";
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if ((columns[c].shown & inHtml) != 0) appendElement(out, "th", styles[c].kind, columns[c].heading);
  }
  out += "</tr></thead>\n<tbody>\n";
  NumberText room;
  for (std::size_t at = 0, row = 0; at < table.cells.size(); at += columns.size(), ++row) {
    switch (table.kindOf(row)) {
      case RowKind::main:
        out += "<tr>";
        break;
      case RowKind::detail:
        out += "<tr class=\"d\">";
        break;
      case RowKind::sum:
        out += "<tr class=\"sum\">";
        break;
    }
    // A cell ends where the next begins, as HTML allows, the body's cells
    // being most of the page's bytes; the last is closed, so that the line's
    // end is not in it.
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if ((columns[c].shown & inHtml) == 0) continue;
      out += styles[c].opening;
      appendEscaped(out, shownText(table.cells[at + c], room));
    }
    out += "</td></tr>\n";
  }
  out += "</tbody></table>\n";
}

void appendTable(std::string& out, const std::vector<Column>& columns, const Table& table, bool byPlace) {
  out += "<div class=\"part";
  if (table.startsPage) out += " page";
  if (table.onePage) out += " sheet";
  out += '"';
  if (!table.anchor.empty()) {
    out += " id=\"";
    out += table.anchor;
    out += '"';
  }
  out += ">\n";
  if (!table.heading.empty()) {
    appendElement(out, "h3", {}, table.heading);
    out += '\n';
  }
  if (!table.headingOnly) {
    for (std::size_t start = 0; start < table.lead.size();) {
      const std::size_t end = std::min(table.lead.find('\n', start), table.lead.size());
      appendElement(out, "p", table.leadIsNote ? "note" : "",
                    std::string_view(table.lead).substr(start, end - start));
      out += '\n';
      start = end + 1;
    }
    appendRows(out, columns, table, byPlace);
    if (!table.closing.empty()) {
      appendElement(out, "p", {}, table.closing);
      out += '\n';
    }
  }
  out += "</div>\n";
}

void appendReport(std::string& out, const Report& report) {
  out += "<section class=\"report\" id=\"";
  out += report.id;
  out += "\">\n";
  appendElement(out, "h2", {}, report.title);
  out += '\n';
  const bool byPlace = sharesColumns(report);
  for (const Table& table : report.tables) appendTable(out, report.columnsOf(table), table, byPlace);
  if (!report.htmlNote.empty()) {
    appendElement(out, "p", "note", report.htmlNote);
    out += '\n';
  }
  out += "</section>\n";
}

void appendLink(std::string& out, const std::string& anchor, std::string_view text) {
  out += "<a href=\"#";
  out += anchor;
  out += "\">";
  appendEscaped(out, text);
  out += "</a>";
}

// A link to each report, and under it to each of its divisions.
void appendContents(std::string& out, const std::vector<Report>& reports) {
  out += "<nav>\n<h2>";
  appendEscaped(out, tr("Contents"));
  out += "</h2>\n<ul>\n";
  for (const Report& report : reports) {
    out += "<li>";
    appendLink(out, report.id, report.title);
    bool listed = false;
    for (const Table& table : report.tables) {
      if (!table.inContents) continue;
      out += listed ? "</li>\n<li>" : "\n<ul>\n<li>";
      listed = true;
      appendLink(out, table.anchor, table.heading);
    }
    if (listed) out += "</li>\n</ul>\n";
    out += "</li>\n";
  }
  out += "</ul>\n</nav>\n";
}

// A text as a CSS string's contents.
void appendCssString(std::string& out, std::string_view text) {
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '<') {
      out += "\\3c ";
    } else {
      out += c;
    }
  }
}

// The selectors of the cells of one kind: those that carry its class
// (td.n), and in a report whose tables share its columns, each such column
// by its place (#classes td:nth-child(1)), which keeps the class out of
// every cell.
struct ColumnSelectors {
  std::string numbers;   // right aligned
  std::string folded;    // under the row on a phone
  std::string ownLine;   // on a line of their own on a phone
  std::string headings;  // of folded and own-line columns, hidden on a phone
  std::string labels;    // the rules that name the folded cells
};

void addSelector(std::string& list, const std::string& selector) {
  if (!list.empty()) list += ',';
  list += selector;
}

ColumnSelectors columnSelectors(const std::vector<Report>& reports) {
  ColumnSelectors selectors{"td.n,th.n", "td.s", "td.b", "th.s,th.b", {}};
  for (const Report& report : reports) {
    if (!sharesColumns(report)) continue;
    std::size_t position = 0;
    for (const Column& column : report.columns) {
      if ((column.shown & inHtml) == 0) continue;
      const std::string place = ":nth-child(" + std::to_string(++position) + ")";
      const std::string cell = "#" + report.id + " td" + place;
      const std::string heading = "#" + report.id + " th" + place;
      if (column.number) {
        addSelector(selectors.numbers, cell);
        addSelector(selectors.numbers, heading);
      }
      if (column.secondary) {
        addSelector(selectors.folded, cell);
        addSelector(selectors.headings, heading);
        selectors.labels += "  " + cell + "::before{content:\"";
        appendCssString(selectors.labels, column.heading);
        selectors.labels += " \"}\n";
      } else if (!column.lineBelow.empty()) {
        addSelector(selectors.ownLine, cell);
        addSelector(selectors.headings, heading);
      }
    }
  }
  return selectors;
}

// The selectors of a list, each with a pseudo-class added.
std::string withPseudoClass(const std::string& list, const char* pseudo) {
  std::string result;
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    addSelector(result, list.substr(start, comma - start) + pseudo);
    start = comma + 1;
  }
  return result;
}

// The rules of the columns' kinds: numbers right aligned and never broken; on a phone, the
// folded cells under the main ones, each named by its column's heading, and
// the own-line cells on a line of their own.
void appendColumnRules(std::string& out, const std::vector<Report>& reports) {
  const ColumnSelectors selectors = columnSelectors(reports);
  out += selectors.numbers + "{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}\n";
  out += "@media screen and (max-width:40rem){\n";
  out += "  " + selectors.numbers + "," + selectors.folded + "{flex:0 0 auto}\n";
  out += "  " + selectors.headings + "{display:none}\n";
  out += "  " + selectors.folded + "{order:2;font-size:.85em;color:#444}\n";
  out += "  " + selectors.ownLine + "{order:3;flex-basis:100%;font-size:.85em}\n";
  out += "  " + withPseudoClass(selectors.folded + "," + selectors.ownLine, ":empty") + "{display:none}\n";
  out += selectors.labels;
  out += "}\n";
}

// About the length of the report's page, for room made once: a cell takes
// its tags and about as many bytes as its column is wide in the text.
std::size_t lengthHint(const Report& report) {
  constexpr std::size_t tags = 24;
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

void writeHtmlReport(ReportSink& sink, const Contest& contest, const ContestIndex& index,
                     const Results& results, const std::vector<ReportName>& chosen) {
  // TRANSLATORS: the language code of the HTML page, as in <html lang="en">.
  const std::string language = tr("en");
  const ReportHeading heading = reportHeading(contest, index);
  std::string html = "<!DOCTYPE html>\n<html lang=\"";
  appendEscaped(html, language);
  html +=
      "\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  appendElement(html, "title", {}, heading.title);
  // Each report's section made and its rows freed before the next is
  // built; the outlines that remain give the style and the contents.
  std::vector<Report> reports;
  std::vector<std::string> sections;
  for (std::size_t place = 1; place <= chosen.size(); ++place) {
    Report& report = reports.emplace_back(buildReport(chosen[place - 1], place, contest, index, results));
    std::string& section = sections.emplace_back();
    section.reserve(lengthHint(report));
    appendReport(section, report);
    report.freeRows();
  }
  html += "\n<style>";
  html += style;
  appendColumnRules(html, reports);
  html += "</style>\n</head>\n<body>\n";
  appendElement(html, "h1", {}, heading.title);
  html += '\n';
  if (!heading.banner.empty()) {
    appendElement(html, "p", "provisional", heading.banner);
    html += '\n';
  }
  appendContents(html, reports);
  sink.write(html);
  for (std::string& section : sections) {
    sink.write(section);
    std::string().swap(section);
  }
  sink.write("</body>\n</html>\n");
}

std::string htmlReport(const Contest& contest, const ContestIndex& index, const Results& results,
                       const std::vector<ReportName>& chosen) {
  StringSink sink;
  writeHtmlReport(sink, contest, index, results, chosen);
  return std::move(sink.bytes);
}

}  // namespace placings::contest

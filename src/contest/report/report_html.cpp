// The HTML renderer: one self-contained page, a section per report. The
// page's top (its style rules and contents) comes from the reports'
// outlines, so that each table is rendered and handed over as it is made.
#include <algorithm>

#include "contest/model/messages.h"
#include "contest/model/text.h"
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

// Print: the first report under the contest's title, each other report and
// each division on a new page, a sheet on a page of its own (a team's, of
// several tables, kept together); the table headings repeat on every page,
// no row and no team's block is split, and a heading stays with what
// follows it down to a table's first three rows. The margin of each page
// names the contest, the report and its division, and carries the banner
// while results are provisional (the page rules, made for each report).
// No word is ever broken: a long one overflows its cell rather than lose
// its end to the next line. A phone: a table with columns to fold keeps
// its main cells on the row's first line, each under its heading (set in
// smaller plain type, which the room that mainWidths makes holds), and
// folds the others under them, each with its column's name before it, so
// that no table scrolls sideways; a table without keeps its columns, in
// smaller type.
constexpr const char* style = R"(
body{font-family:sans-serif;margin:0 auto;max-width:60rem;padding:0 .75rem;line-height:1.35;color:#111;hyphens:none}
h1{font-size:1.4rem;margin:.8rem 0}h2{font-size:1.2rem;border-bottom:2px solid #333;margin-top:1.5rem}
h3{font-size:1.05rem;margin:1rem 0 .3rem}p{margin:.2rem 0}
.provisional{font-weight:bold;border:2px solid #b00;color:#b00;padding:.3rem .5rem;margin:.5rem 0}
nav ul{margin:.2rem 0;padding-left:1.2rem}
table{border-collapse:collapse;margin:.3rem 0 .8rem}
th,td{padding:.15rem .5rem;border-bottom:1px solid #ccc;text-align:left;vertical-align:top}
tr.d td{border-bottom:none;color:#333;font-size:.95em}tr.sum td{font-weight:bold;border-top:1px solid #333}
.note{color:#555;font-size:.9em}
@page{margin:2cm 1.2cm 1.5cm;
  @top-left{font:8pt sans-serif;color:#333;white-space:pre-line;vertical-align:bottom}
  @top-right{font:bold 8pt sans-serif;color:#b00;text-align:right;vertical-align:bottom}}
@media print{
  body{max-width:none;font-size:10pt;padding:0}
  th,td{padding:.1rem .3rem}
  nav{display:none}
  .report{break-before:page}
  .report:first-of-type{break-before:auto}
  .page{break-before:page}
  .report>.page:first-of-type{break-before:auto}
  .sheet{break-inside:avoid}
  .sheet:not(.page){break-before:avoid}
  h1,.provisional,h2,h3,.part>p:not(:last-child),thead,tbody:first-of-type>tr:nth-child(-n+2){break-after:avoid}
  thead{display:table-header-group}
  tr,tbody:not(:only-of-type){break-inside:avoid}
}
@media screen and (max-width:40rem){
  body{padding:0 .4rem}
  table{width:100%}
  th,td{padding:.1rem .25rem}
  table:not(.fold){font-size:.85em}
  .fold tr{display:flex;flex-wrap:wrap;border-bottom:1px solid #ccc}
  .fold th,.fold td{flex:1 1 0;min-width:0;box-sizing:border-box;border-bottom:none}
  .fold th{font-weight:normal;font-size:.85em;color:#555}
  .fold tr::after{content:"";order:1;flex-basis:100%}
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
bool sharesColumns(const Report& report) { return report.columnLists.empty(); }

// Whether a column folds on a phone: under the row's main cells (folded),
// or on a line of its own there.
bool folds(const Column& column) { return column.secondary || !column.lineBelow.empty(); }

// Whether a table has columns that fold on a phone; one without keeps its
// rows as a table there.
bool foldsOnPhone(const std::vector<Column>& columns) {
  return std::any_of(columns.begin(), columns.end(),
                     [](const Column& column) { return (column.shown & inHtml) != 0 && folds(column); });
}

// The headings that name the folded cells on a phone, in a report whose
// tables have their own columns: each by a class of its own (l1, l2, ...),
// the same wherever the heading is, numbered in the order the page first
// shows them.
class FoldLabels {
 public:
  explicit FoldLabels(const std::vector<Report>& reports) {
    for (const Report& report : reports) {
      if (sharesColumns(report)) continue;
      if (report.showsColumns) add(report.columns);
      for (const std::vector<Column>& columns : report.columnLists) add(columns);
    }
  }
  std::string classOf(const std::string& heading) const {
    const auto found = std::find(headings_.begin(), headings_.end(), heading);
    return "l" + std::to_string(found - headings_.begin() + 1);
  }
  const std::vector<std::string>& headings() const { return headings_; }

 private:
  void add(const std::vector<Column>& columns) {
    for (const Column& column : columns) {
      if ((column.shown & inHtml) == 0 || !folds(column)) continue;
      if (std::find(headings_.begin(), headings_.end(), column.heading) == headings_.end())
        headings_.push_back(column.heading);
    }
  }

  std::vector<std::string> headings_;
};

// How a column's cells are set apart: right aligned (n), folded under the
// row on a phone (s) or on a line of their own there (b), with the class of
// its name; in a report whose tables share its columns, by the page's style
// alone.
struct ColumnStyle {
  std::string kind;
  std::string opening;  // of each of its cells
};

std::vector<ColumnStyle> columnStyles(const std::vector<Column>& columns, bool byPlace,
                                      const FoldLabels& labels) {
  std::vector<ColumnStyle> styles(columns.size(), ColumnStyle{{}, "<td>"});
  if (byPlace) return styles;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const Column& column = columns[c];
    if ((column.shown & inHtml) == 0) continue;
    std::string& kind = styles[c].kind;
    if (column.number) kind += "n";
    if (folds(column)) {
      kind += kind.empty() ? "" : " ";
      kind += column.secondary ? "s " : "b ";
      kind += labels.classOf(column.heading);
    }
    std::string& opening = styles[c].opening;
    opening = "<td";
    if (!kind.empty()) opening += " class=\"" + kind + "\"";
    opening += ">";
  }
  return styles;
}

// On a phone, the room of each main number column, as --w1, --w2, ... by
// its place among the cells shown, the same on every row, so that each
// value stays under its heading: the width of its widest cell or heading,
// in digits of the widest common sans-serif (.64rem), in letters of the
// headings' smaller type there (.55rem); a number as wide whatever its
// decimal mark.
std::string mainWidths(const Table& table) {
  const std::vector<Column>& columns = *table.columns;
  std::string widths;
  NumberText room;
  std::size_t place = 0;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const Column& column = columns[c];
    if ((column.shown & inHtml) == 0) continue;
    ++place;
    if (!column.number || folds(column)) continue;
    std::size_t cells = 0;
    for (std::size_t at = c; at < table.cells.size(); at += columns.size())
      cells = std::max(cells, displayWidth(dataText(table.cells[at], room)));
    const std::size_t hundredths = std::max(64 * cells, 55 * displayWidth(table.headingOf(c)));
    if (!widths.empty()) widths += ';';
    widths += "--w" + std::to_string(place) + ":" + std::to_string(hundredths / 100) + "." +
              std::to_string(hundredths / 10 % 10) + std::to_string(hundredths % 10) + "rem";
  }
  return widths;
}

void appendTableStart(std::string& out, const Table& table) {
  out += "<table";
  if (foldsOnPhone(*table.columns)) {
    out += " class=\"fold\"";
    const std::string widths = mainWidths(table);
    if (!widths.empty()) out += " style=\"" + widths + "\"";
  }
  out += ">\n";
}

void appendRows(ReportOutput& output, const Table& table, bool byPlace, const FoldLabels& labels) {
  std::string& out = output.bytes();
  const std::vector<Column>& columns = *table.columns;
  const std::vector<ColumnStyle> styles = columnStyles(columns, byPlace, labels);
  appendTableStart(out, table);
  out += "<thead><tr>";
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if ((columns[c].shown & inHtml) != 0) appendElement(out, "th", styles[c].kind, table.headingOf(c));
  }
  out += "</tr></thead>\n<tbody>\n";
  // A main row and the detail rows under it (a team and its members) are
  // a block of their own, which print keeps on one page.
  const bool blocks =
      std::find(table.rowKinds.begin(), table.rowKinds.end(), RowKind::detail) != table.rowKinds.end();
  NumberText room;
  for (std::size_t at = 0, row = 0; at < table.cells.size(); at += columns.size(), ++row) {
    switch (table.kindOf(row)) {
      case RowKind::main:
        if (blocks && row > 0) out += "</tbody>\n<tbody>\n";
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
    output.made();
  }
  out += "</tbody></table>\n";
}

// Print, where a report reads its awards aloud: each award on a page of
// its own, the first under its division's heading, in type large enough
// to be read at arm's length, but for what is said of a place (shared, a
// tie-break: the last column), which the announcer reads less often and
// which leaves the names their room.
constexpr const char* largePrintStyle = R"(@media print{
  .award{break-before:page;font-size:20pt}
  .page+.award{break-before:auto}
  .award h3{font-size:28pt;margin:.4rem 0 .8rem}
  .award table{width:100%}
  .award th,.award td{padding:.3rem .5rem}
  .award th.b:last-child,.award td.b:last-child{font-size:10pt;width:22%}
}
)";

// A style attribute that puts an element on the printed pages of one name.
void appendPageName(std::string& out, const std::string& page) {
  out += " style=\"page:";
  out += page;
  out += '"';
}

// The division's anchor in the page: its place in the contest, as its
// identifier may hold any character.
std::string divisionAnchor(const Report& report, const ReportPart& part) {
  return report.id + "-" + std::to_string(part.division + 1);
}

// What the tables of the page share: the names of the folded cells, and
// the banner of provisional results.
struct PageWide {
  const FoldLabels& labels;
  const std::string& banner;
};

// Print: a division's part and a sheet start a page, and a sheet (a team's,
// of several tables, too) is kept on one; the division's table is the
// anchor that the contents link. The lead of the placings given is a note.
// An award, printed on a page of its own and read from it, carries the
// banner under its heading while results are provisional. page: the name
// of the printed pages the table is on, when it is not the report's.
void appendTable(ReportOutput& output, const Report& report, const Table& table, bool byPlace,
                 const std::string& page, const PageWide& wide) {
  std::string& out = output.bytes();
  out += "<div class=\"part";
  if (table.kind == TableKind::division || table.kind == TableKind::sheet) out += " page";
  if (table.kind == TableKind::sheet || table.kind == TableKind::sheetContinued) out += " sheet";
  if (table.kind == TableKind::award) out += " award";
  out += '"';
  if (table.kind == TableKind::division) {
    out += " id=\"";
    out += divisionAnchor(report, report.parts[table.part]);
    out += '"';
  }
  if (!page.empty()) appendPageName(out, page);
  out += ">\n";
  if (!table.heading.empty()) {
    appendElement(out, "h3", {}, table.heading);
    out += '\n';
  }
  if (table.kind == TableKind::award && !wide.banner.empty()) {
    appendElement(out, "p", "provisional", wide.banner);
    out += '\n';
  }
  if (table.columns != nullptr) {
    for (std::size_t start = 0; start < table.lead.size();) {
      const std::size_t end = std::min(table.lead.find('\n', start), table.lead.size());
      appendElement(out, "p", table.kind == TableKind::counts ? "note" : "",
                    std::string_view(table.lead).substr(start, end - start));
      out += '\n';
      start = end + 1;
    }
    appendRows(output, table, byPlace, wide.labels);
    if (!table.closing.empty()) {
      appendElement(out, "p", {}, table.closing);
      out += '\n';
    }
  }
  out += "</div>\n";
}

// The printed pages of a report: one name for the whole report, or, in a
// report of divisions, one per division, named by its anchor, from its
// heading's table to the next division's.
struct PrintedPart {
  std::string page;
  std::string heading;  // the division's; none for the whole report
};

std::vector<PrintedPart> printedParts(const Report& report) {
  std::vector<PrintedPart> parts;
  for (const ReportPart& part : report.parts) parts.push_back({divisionAnchor(report, part), part.heading});
  if (parts.empty()) parts.push_back({report.id, {}});
  return parts;
}

// A report's section, each table rendered and handed over as it is made;
// in a report of divisions, each table on the printed pages of its
// division.
void appendReport(ReportOutput& out, const Report& report, const PageWide& wide) {
  out.bytes() += "<section class=\"report\" id=\"";
  out.bytes() += report.id;
  out.bytes() += '"';
  appendPageName(out.bytes(), printedParts(report).front().page);
  out.bytes() += ">\n";
  appendElement(out.bytes(), "h2", {}, report.title);
  out.bytes() += '\n';
  const bool byPlace = sharesColumns(report);
  std::string page;
  renderTables(report, out, [&](ReportOutput& output, const Table& table) {
    if (table.kind == TableKind::division) page = divisionAnchor(report, report.parts[table.part]);
    appendTable(output, report, table, byPlace, page, wide);
  });
  if (!report.htmlNote.empty()) {
    // On the last division's pages, not on a page of its own.
    out.bytes() += "<p class=\"note\"";
    if (!page.empty()) appendPageName(out.bytes(), page);
    out.bytes() += '>';
    appendEscaped(out.bytes(), report.htmlNote);
    out.bytes() += "</p>\n";
  }
  out.bytes() += "</section>\n";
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
    for (const ReportPart& part : report.parts) {
      out += listed ? "</li>\n<li>" : "\n<ul>\n<li>";
      listed = true;
      appendLink(out, divisionAnchor(report, part), part.heading);
    }
    if (listed) out += "</li>\n</ul>\n";
    out += "</li>\n";
  }
  out += "</ul>\n</nav>\n";
}

// A text as a CSS string's contents: a character that would end the string,
// the style or the line escaped.
void appendCssString(std::string& out, std::string_view text) {
  constexpr char hex[] = "0123456789abcdef";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '<' || byte < 0x20 || byte == 0x7f) {
      out += '\\';
      if (byte >= 0x10) out += hex[byte >> 4];
      out += hex[byte & 0xf];
      out += ' ';
    } else {
      out += c;
    }
  }
}

// The margin of each printed page: the contest and the report with its
// division at the left, the banner at the right while results are
// provisional.
void appendPageRules(std::string& out, const ReportHeading& heading, const std::vector<Report>& reports) {
  if (!heading.banner.empty()) {
    out += "@page{@top-right{content:\"";
    appendCssString(out, heading.banner);
    out += "\"}}\n";
  }
  for (const Report& report : reports) {
    for (const PrintedPart& part : printedParts(report)) {
      out += "@page " + part.page + "{@top-left{content:\"";
      appendCssString(out, heading.title);
      out += "\\A ";
      appendCssString(out, report.title);
      if (!part.heading.empty()) {
        out += " — ";
        appendCssString(out, part.heading);
      }
      out += "\"}}\n";
    }
  }
}

// The selectors of the cells of one kind: those that carry its class
// (td.n), and in a report whose tables share its columns, each such column
// by its place (#classes td:nth-child(1)), which keeps the class out of
// every cell.
struct ColumnSelectors {
  std::string numbers;   // right aligned
  std::string main;      // main numbers, each as wide as its column's widest
  std::string folded;    // under the row on a phone
  std::string ownLine;   // on a line of their own on a phone
  std::string headings;  // of folded and own-line columns, hidden on a phone
  std::string labels;    // the rules that name the folded and own-line cells
};

void addSelector(std::string& list, const std::string& selector) {
  if (!list.empty()) list += ',';
  list += selector;
}

void addLabel(std::string& rules, const std::string& selector, std::string_view heading) {
  rules += "  " + selector + "::before{content:\"";
  appendCssString(rules, heading);
  rules += " \"}\n";
}

ColumnSelectors columnSelectors(const std::vector<Report>& reports, const FoldLabels& labels) {
  ColumnSelectors selectors{
      "td.n,th.n", "td.n:not(.s):not(.b),th.n:not(.s):not(.b)", "td.s", "td.b", "th.s,th.b", {}};
  for (std::size_t l = 0; l < labels.headings().size(); ++l)
    addLabel(selectors.labels, "td.l" + std::to_string(l + 1), labels.headings()[l]);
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
        if (!folds(column)) {
          addSelector(selectors.main, cell);
          addSelector(selectors.main, heading);
        }
      }
      if (!folds(column)) continue;
      addSelector(column.secondary ? selectors.folded : selectors.ownLine, cell);
      addSelector(selectors.headings, heading);
      addLabel(selectors.labels, cell, column.heading);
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

// The most cells a row of the page shows.
std::size_t mostCells(const std::vector<Report>& reports) {
  std::size_t most = 0;
  const auto count = [&most](const std::vector<Column>& columns) {
    most = std::max<std::size_t>(
        most, std::count_if(columns.begin(), columns.end(),
                            [](const Column& column) { return (column.shown & inHtml) != 0; }));
  };
  for (const Report& report : reports) {
    if (report.showsColumns) count(report.columns);
    for (const std::vector<Column>& columns : report.columnLists) count(columns);
  }
  return most;
}

// The rules of the columns' kinds: numbers right aligned and never broken;
// on a phone, each main number as wide as its table says (--w1, ...), the
// folded cells under the main ones and the own-line cells on a
// line of their own, each named by its column's heading.
void appendColumnRules(std::string& out, const std::vector<Report>& reports, const FoldLabels& labels) {
  const ColumnSelectors selectors = columnSelectors(reports, labels);
  out += selectors.numbers + "{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}\n";
  out += "@media screen and (max-width:40rem){\n";
  for (std::size_t place = 1; place <= mostCells(reports); ++place) {
    const std::string n = std::to_string(place);
    out += "  .fold tr>:nth-child(" + n + "){--w:var(--w" + n + ")}\n";
  }
  out += "  " + selectors.main + "{flex:0 0 calc(var(--w,3rem) + .6rem)}\n";
  out += "  " + selectors.headings + "{display:none}\n";
  out += "  " + selectors.folded + "{flex:0 0 auto;order:2;font-size:.85em;color:#444}\n";
  out += "  " + selectors.ownLine + "{order:3;flex-basis:100%;font-size:.85em;color:#444}\n";
  out += "  " + withPseudoClass(selectors.folded + "," + selectors.ownLine, ":empty") + "{display:none}\n";
  out += selectors.labels;
  out += "}\n";
}

}  // namespace

void writeHtmlReport(ReportSink& sink, const ResolvedContest& resolved,
                     const std::vector<ReportName>& chosen) {
  // TRANSLATORS: the language code of the HTML page, as in <html lang="en">.
  const std::string language = tr("en");
  const ReportHeading heading = reportHeading(resolved);
  const ReportWords words;
  std::vector<Report> reports;
  for (std::size_t place = 1; place <= chosen.size(); ++place)
    reports.push_back(buildReport(chosen[place - 1], place, resolved, words));
  const FoldLabels labels(reports);
  ReportOutput out(sink);
  std::string& html = out.bytes();
  html += "<!DOCTYPE html>\n<html lang=\"";
  appendEscaped(html, language);
  html +=
      "\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  appendElement(html, "title", {}, heading.title);
  html += "\n<style>";
  html += style;
  appendPageRules(html, heading, reports);
  appendColumnRules(html, reports, labels);
  if (std::any_of(reports.begin(), reports.end(), [](const Report& report) { return report.largePrint; }))
    html += largePrintStyle;
  html += "</style>\n</head>\n<body>\n<header";
  // The contest's title on the first printed page, with the first report.
  if (!reports.empty()) appendPageName(html, printedParts(reports.front()).front().page);
  html += ">\n";
  appendElement(html, "h1", {}, heading.title);
  html += '\n';
  if (!heading.banner.empty()) {
    appendElement(html, "p", "provisional", heading.banner);
    html += '\n';
  }
  html += "</header>\n";
  appendContents(html, reports);
  for (const Report& report : reports) appendReport(out, report, PageWide{labels, heading.banner});
  out.bytes() += "</body>\n</html>\n";
  out.handOver();
}

}  // namespace placings::contest

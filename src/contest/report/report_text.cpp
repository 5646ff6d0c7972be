// The text renderer: 80-column tables, one report after another with a form
// feed between them.
#include <algorithm>
#include <charconv>
#include <optional>

#include "common/text.h"
#include "contest/model/messages.h"
#include "contest/model/text.h"
#include "contest/report/report_labels.h"
#include "contest/report/report_tables.h"
#include "contest/report/reports.h"

namespace placings::contest {

namespace {

constexpr std::size_t pageWidth = 79;

// A list of numbers cut to the width between two of them, the cut mark
// right after the last one kept, so that each number shown is whole.
std::string cutBetweenNumbers(std::string_view list, std::size_t width) {
  if (width == 0) return {};
  std::size_t kept = 0;
  for (std::size_t at = 0; at + 1 < width && at < list.size(); ++at) {
    if (!isDigit(list[at]) && list[at] != '.' && list[at] != ',') kept = at + 1;
  }
  return std::string(list.substr(0, kept)) + '~' + std::string(width - 1 - kept, ' ');
}

void endLine(std::string& out) {
  while (!out.empty() && out.back() == ' ') out.pop_back();
  out += '\n';
}

// The text on lines of at most pageWidth columns, each starting with
// indent: as it stands when it fits, else broken at blanks, a word wider
// than a line cut to it.
std::vector<std::string> wrapped(std::string_view text, std::string_view indent = {}) {
  const std::size_t indentWidth = displayWidth(indent);
  if (indentWidth + displayWidth(text) <= pageWidth) return {std::string(indent) + std::string(text)};
  const std::size_t room = pageWidth - indentWidth;
  std::vector<std::string> lines;
  std::size_t used = 0;  // by the words of the last line
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    const std::size_t wordWidth = displayWidth(word);
    if (!lines.empty() && used + 1 + wordWidth <= room) {
      lines.back() += ' ';
      lines.back() += word;
      used += 1 + wordWidth;
      continue;
    }
    lines.push_back(std::string(indent) + fitToWidth(word, room));
    used = std::min(wordWidth, room);
  }
  return lines;
}

// A title, on as many lines as it needs, underlined as wide as its widest.
void appendTitle(std::string& out, std::string_view text, char underline) {
  std::size_t widest = 0;
  for (const std::string& line : wrapped(text)) {
    out += line;
    out += '\n';
    widest = std::max(widest, displayWidth(line));
  }
  out.append(widest, underline);
  out += '\n';
}

// A line of its own, with its indent, broken at blanks to fit the page.
void appendLine(std::string& out, std::string_view text, std::string_view indent = {}) {
  for (const std::string& line : wrapped(text, indent)) {
    out += line;
    out += '\n';
  }
}

// The columns of a table that the text shows side by side, and those it
// shows on lines under each row.
struct TextColumns {
  std::vector<std::size_t> inLine;
  std::vector<std::size_t> below;
};

TextColumns textColumns(const std::vector<Column>& columns) {
  TextColumns chosen;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if ((columns[c].shown & inText) == 0) continue;
    (columns[c].lineBelow.empty() ? chosen.inLine : chosen.below).push_back(c);
  }
  return chosen;
}

// The shown cells of a table, the columns each takes worked out once, for
// the columns' widths and then for the lines, and each number's text with
// it: a number's characters take one column each, whatever its decimal
// mark. The headings are measured the same way.
class MeasuredCells {
 public:
  MeasuredCells(const Table& table, const std::vector<std::size_t>& shown) : table_(table), shown_(shown) {
    for (std::size_t c : shown) headings_.push_back(displayWidth(table.headingOf(c)));
    const std::size_t columns = table.columns->size();
    measured_.reserve(table.rowCount() * shown.size());
    NumberText room;
    for (std::size_t at = 0; at < table.cells.size(); at += columns) {
      for (std::size_t c : shown) {
        const Cell& cell = table.cells[at + c];
        if (!cell.isNumber()) {
          measured_.push_back({static_cast<std::uint32_t>(displayWidth(cell.shown())), notANumber});
          continue;
        }
        const std::string_view text = shownText(cell, room);
        measured_.push_back(
            {static_cast<std::uint32_t>(text.size()), static_cast<std::uint32_t>(numbers_.size())});
        numbers_ += text;
      }
    }
  }

  struct Measured {
    std::string_view text;
    std::size_t width;
  };

  std::size_t rows() const { return shown_.empty() ? 0 : measured_.size() / shown_.size(); }
  Measured heading(std::size_t i) const { return {table_.headingOf(shown_[i]), headings_[i]}; }
  Measured cell(std::size_t row, std::size_t i) const {
    const Width& measured = measured_[row * shown_.size() + i];
    if (measured.numberAt != notANumber)
      return {std::string_view(numbers_).substr(measured.numberAt, measured.width), measured.width};
    return {table_.cells[row * table_.columns->size() + shown_[i]].shown(), measured.width};
  }

 private:
  static constexpr std::uint32_t notANumber = 0xFFFFFFFF;
  struct Width {
    std::uint32_t width;
    std::uint32_t numberAt;  // into numbers_, a number's text being as long as it is wide
  };

  const Table& table_;
  const std::vector<std::size_t>& shown_;
  std::vector<std::size_t> headings_;
  std::vector<Width> measured_;
  std::string numbers_;
};

// One row's cells, or the headings when row is none, one blank between
// columns; endsLine when nothing follows them on the line. Each text in
// its column's width, blanks before it (right aligned) or after it unless
// it ends the line; a text wider than that is cut to fit, a list of
// numbers between two of them. The row's room is made once and each text
// written into its place.
void appendCells(std::string& out, const Table& table, const std::vector<std::size_t>& shown,
                 const std::vector<std::size_t>& widths, const MeasuredCells& measured,
                 std::optional<std::size_t> row, bool endsLine) {
  const std::vector<Column>& columns = *table.columns;
  // The texts cut to their width, and the bytes each cell takes.
  std::vector<std::string> cut;
  std::size_t bytes = shown.empty() ? 0 : shown.size() - 1;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const MeasuredCells::Measured cell = row ? measured.cell(*row, i) : measured.heading(i);
    if (cell.width > widths[i]) {
      cut.push_back(columns[shown[i]].numberList && row ? cutBetweenNumbers(cell.text, widths[i])
                                                        : fitToWidth(cell.text, widths[i]));
      bytes += cut.back().size();
    } else {
      bytes += cell.text.size() + widths[i] - cell.width;
    }
  }
  const std::size_t start = out.size();
  out.resize(start + bytes, ' ');
  char* at = out.data() + start;
  std::size_t cuts = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (i > 0) ++at;
    const MeasuredCells::Measured cell = row ? measured.cell(*row, i) : measured.heading(i);
    if (cell.width > widths[i]) {
      at = std::copy(cut[cuts].begin(), cut[cuts].end(), at);
      ++cuts;
      continue;
    }
    const std::size_t blanks = widths[i] - cell.width;
    if (columns[shown[i]].number) at += blanks;
    at = std::copy(cell.text.begin(), cell.text.end(), at);
    if (!columns[shown[i]].number) at += blanks;
  }
  // The blanks after a text that ends the line are not kept.
  if (endsLine) out.resize(static_cast<std::size_t>(at - out.data()));
}

void appendLinesBelow(std::string& out, const std::vector<Column>& columns,
                      const std::vector<std::size_t>& below, const Cell* row) {
  NumberText room;
  for (std::size_t c : below) {
    const std::string_view text = shownText(row[c], room);
    if (text.empty()) continue;
    appendLine(out, fill(columns[c].lineBelow, {std::string(text)}), "         ");
  }
}

// The columns of the widest of each shown column's cells and heading, or
// least[i] when none is wider.
std::vector<std::size_t> contentWidths(const MeasuredCells& measured, const std::vector<std::size_t>& least) {
  std::vector<std::size_t> widths;
  for (std::size_t i = 0; i < least.size(); ++i) {
    std::size_t width = std::max(least[i], measured.heading(i).width);
    for (std::size_t row = 0; row < measured.rows(); ++row)
      width = std::max(width, measured.cell(row, i).width);
    widths.push_back(width);
  }
  return widths;
}

// The columns a line of cells takes, one blank between them.
std::size_t lineWidth(const std::vector<std::size_t>& widths) {
  std::size_t width = widths.empty() ? 0 : widths.size() - 1;
  for (std::size_t w : widths) width += w;
  return width;
}

// The widths of the shown columns within room: each column as wide as its
// width and as its cells and heading; on a line that would be wider than the
// room, each as wide as its cells and heading only; and where that is still
// too wide, texts are cut a column at a time, the widest first, a column
// that a phone folds away (a team) counting twice its width, so that the
// names keep about twice its room. A name is thus cut only when the line
// cannot hold it, and a number never.
std::vector<std::size_t> columnWidths(const std::vector<std::size_t>& shown, const Table& table,
                                      const MeasuredCells& measured, std::size_t room) {
  const std::vector<Column>& columns = *table.columns;
  std::vector<std::size_t> least;
  for (std::size_t c : shown) least.push_back(columns[c].width);
  const std::vector<std::size_t> wanted = contentWidths(measured, least);
  if (lineWidth(wanted) <= room) return wanted;
  std::vector<std::size_t> widths = contentWidths(measured, std::vector<std::size_t>(shown.size()));
  for (std::size_t width = lineWidth(widths); width > room; --width) {
    std::size_t cut = shown.size();
    std::size_t widest = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const Column& column = columns[shown[i]];
      const std::size_t claim = column.secondary ? 2 * widths[i] : widths[i];
      if (column.number || widths[i] <= 1 || claim <= widest) continue;
      cut = i;
      widest = claim;
    }
    if (cut == shown.size()) break;
    --widths[cut];
  }
  return widths;
}

void appendRows(ReportOutput& output, const Table& table) {
  std::string& out = output.bytes();
  const std::vector<Column>& columns = *table.columns;
  const TextColumns chosen = textColumns(columns);
  const MeasuredCells measured(table, chosen.inLine);
  const std::vector<std::size_t> widths = columnWidths(chosen.inLine, table, measured, pageWidth - 2);
  out += "  ";
  appendCells(out, table, chosen.inLine, widths, measured, std::nullopt, true);
  endLine(out);
  for (std::size_t row = 0; row < measured.rows(); ++row) {
    out += "  ";
    appendCells(out, table, chosen.inLine, widths, measured, row, true);
    endLine(out);
    appendLinesBelow(out, columns, chosen.below, &table.cells[row * columns.size()]);
    output.made();
  }
}

// As many rows side by side as the page holds, three blanks between them.
void appendRowsSideBySide(ReportOutput& output, const Table& table) {
  std::string& out = output.bytes();
  const std::vector<std::size_t> shown = textColumns(*table.columns).inLine;
  const MeasuredCells measured(table, shown);
  const std::vector<std::size_t> widths = columnWidths(shown, table, measured, pageWidth - 2);
  const std::size_t rowWidth = lineWidth(widths);
  const std::size_t perLine = std::max<std::size_t>(1, (pageWidth - 2 + 3) / (rowWidth + 3));
  const std::size_t rows = table.rowCount();
  out += "  ";
  for (std::size_t i = 0; i < std::min(perLine, std::max<std::size_t>(1, rows)); ++i) {
    if (i > 0) out += "   ";
    appendCells(out, table, shown, widths, measured, std::nullopt, false);
  }
  endLine(out);
  for (std::size_t first = 0; first < rows; first += perLine) {
    out += "  ";
    for (std::size_t r = first; r < std::min(first + perLine, rows); ++r) {
      if (r > first) out += "   ";
      appendCells(out, table, shown, widths, measured, r, false);
    }
    endLine(out);
    output.made();
  }
}

// A sheet starts right under its heading, unless a lead comes between; the
// placings given, many short rows, are set side by side.
void appendTable(ReportOutput& output, const Table& table) {
  std::string& out = output.bytes();
  if (!table.heading.empty()) {
    out += '\n';
    appendTitle(out, table.heading, '-');
  }
  if (table.columns == nullptr) return;
  for (std::size_t start = 0; start < table.lead.size();) {
    const std::size_t end = std::min(table.lead.find('\n', start), table.lead.size());
    appendLine(out, std::string_view(table.lead).substr(start, end - start));
    start = end + 1;
  }
  if (table.kind != TableKind::sheet || !table.lead.empty()) out += '\n';
  if (table.kind == TableKind::counts) {
    appendRowsSideBySide(output, table);
  } else {
    appendRows(output, table);
  }
  if (!table.closing.empty()) appendLine(out, table.closing, "  ");
}

void appendReportTop(std::string& out, const std::string& top, const Report& report, bool first) {
  // A form feed starts each report on a new page when printed.
  if (!first) out += "\f\n";
  out += top;
  out += '\n';
  appendTitle(out, report.title, '=');
}

}  // namespace

void writeTextReport(ReportSink& sink, const ResolvedContest& resolved,
                     const std::vector<ReportName>& chosen) {
  const ReportHeading heading = reportHeading(resolved);
  // The contest's title, and the banner while results are provisional, on
  // every page.
  std::string top;
  appendTitle(top, heading.title, '#');
  if (!heading.banner.empty()) appendLine(top, heading.banner);
  const ReportWords words;
  ReportOutput out(sink);
  for (std::size_t place = 1; place <= chosen.size(); ++place) {
    const Report report = buildReport(chosen[place - 1], place, resolved, words);
    appendReportTop(out.bytes(), top, report, place == 1);
    renderTables(report, out, appendTable);
  }
  out.handOver();
}

}  // namespace placings::contest

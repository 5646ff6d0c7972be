// Where the renderers put the bytes of the reports as they make them: into
// one buffer, handed to the sink a piece at a time, so that few writes are
// made and little is held however long the reports.
#pragma once

#include <string>
#include <string_view>

#include "contest/report/report_table.h"

namespace placings::contest {

// Where the bytes go: text and HTML one file, CSV each file begun by its
// name before its bytes. Writing them is the sink's.
class ReportSink {
 public:
  virtual void beginFile(const std::string& name) = 0;
  virtual void write(std::string_view bytes) = 0;

 protected:
  ReportSink() = default;
  ~ReportSink() = default;
  ReportSink(const ReportSink&) = default;
  ReportSink& operator=(const ReportSink&) = default;
};

class ReportOutput {
 public:
  explicit ReportOutput(ReportSink& sink) : sink_(sink) {}
  ReportOutput(const ReportOutput&) = delete;
  ReportOutput& operator=(const ReportOutput&) = delete;

  std::string& bytes() { return bytes_; }
  // Hands over what is made once it is a piece's worth; the rest is handed
  // over at the end (handOver).
  void made() {
    if (bytes_.size() >= piece) handOver();
  }
  void handOver() {
    if (bytes_.empty()) return;
    sink_.write(bytes_);
    bytes_.clear();
  }
  // A file of its own begun, the bytes of the one before handed over.
  void beginFile(const std::string& name) {
    handOver();
    sink_.beginFile(name);
  }

 private:
  static constexpr std::size_t piece = 1 << 16;
  ReportSink& sink_;
  std::string bytes_;
};

// Each table of the report rendered into the output (render(out, table)),
// which hands it over as it is made, a row at a time for a long one.
template <typename Render>
void renderTables(const Report& report, ReportOutput& out, Render&& render) {
  report.forEachTable([&](const Table& table) {
    render(out, table);
    out.made();
  });
}

}  // namespace placings::contest

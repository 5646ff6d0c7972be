#include "contest/model/diagnostics.h"

#include <algorithm>
#include <array>
#include <utility>

#include "contest/model/file_names.h"
#include "contest/model/messages.h"
#include "contest/model/text.h"

namespace placings::contest {

namespace {

std::size_t fileOrder(const std::string& file) {
  const auto& names = contestFileNames();
  return static_cast<std::size_t>(std::find(names.begin(), names.end(), file) - names.begin());
}

}  // namespace

void Diagnostics::error(std::string file, long line, std::string message) {
  all_.push_back({Severity::error, std::move(file), line, std::move(message)});
  ++errors_;
}

void Diagnostics::entryError(std::string file, long line, std::string message) {
  all_.push_back({Severity::error, std::move(file), line, std::move(message), true});
  ++errors_;
  ++entryErrors_;
}

void Diagnostics::warning(std::string file, long line, std::string message) {
  all_.push_back({Severity::warning, std::move(file), line, std::move(message)});
}

std::vector<Diagnostic> Diagnostics::sorted() const {
  std::vector<Diagnostic> ordered = all_;
  std::stable_sort(ordered.begin(), ordered.end(), [](const Diagnostic& a, const Diagnostic& b) {
    const std::size_t fa = fileOrder(a.file);
    const std::size_t fb = fileOrder(b.file);
    if (fa != fb) return fa < fb;
    return a.line < b.line;
  });
  return ordered;
}

std::string formatDiagnostic(const std::string& folder, const Diagnostic& diagnostic) {
  std::string text = folder.empty() ? diagnostic.file : folder + "/" + diagnostic.file;
  if (diagnostic.line > 0) text += ":" + std::to_string(diagnostic.line);
  text += ": ";
  text += diagnostic.severity == Severity::error ? tr("error") : tr("warning");
  text += ": " + printable(diagnostic.message);
  return text;
}

}  // namespace placings::contest

// The errors, warnings and notes found in a contest folder, each tied to
// the file and line that caused it.
#pragma once

#include <string>
#include <vector>

namespace placings::contest {

// In the order they are listed: what stops the results, what officials
// should look at, and the work still missing.
enum class Severity { error, warning, note };

struct Diagnostic {
  Severity severity = Severity::error;
  std::string file;  // the file's name inside the folder, "cards.csv"
  long line = 0;     // 1 for the first line; 0 when the whole file is meant
  std::string message;
  // A card that scores 0 as written: an error until officials accept the 0.
  bool entryError = false;
  // The messages of one file that are listed as repeats of one another:
  // those of the same text, or of the same alike when it is given ("card 12
  // class 3 is entered once" and "card 14 class 3 is entered once").
  std::string alike = {};
};

class Diagnostics {
 public:
  void error(std::string file, long line, std::string message, std::string alike = {});
  void warning(std::string file, long line, std::string message, std::string alike = {});
  void entryError(std::string file, long line, std::string message);
  void note(std::string file, long line, std::string message);

  long errorCount() const { return errors_; }
  long entryErrorCount() const { return entryErrors_; }
  long warningCount() const { return warnings_; }
  // The errors, then the warnings, then the notes; each in the order of
  // the files (contest.toml, classes.csv, contestants.csv, the cards, the
  // reasons), then by line, then in the order found.
  std::vector<Diagnostic> sorted() const;

 private:
  std::vector<Diagnostic> all_;
  long errors_ = 0;
  long entryErrors_ = 0;
  long warnings_ = 0;
};

// "DIR/cards.csv:12: error: ..." with the folder as the user named it.
std::string formatDiagnostic(const std::string& folder, const Diagnostic& diagnostic);

// Every message, sorted, one line each, as check lists them: a message
// given on more than three lines of one file (or messages alike) is listed
// for the first three, then once as "and 712 more lines like it (lines
// 6–717)".
std::vector<std::string> formatDiagnostics(const std::string& folder, const Diagnostics& diagnostics);

}  // namespace placings::contest

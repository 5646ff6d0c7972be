// The two commands of the entry console, each returning the exit status: 0
// at the session's end (Enter alone at the class, or Ctrl+\), 1 when a
// session cannot start or stops before its end; an ending signal ends the
// program by that signal once the terminal is handed back.
#pragma once

#include <string>
#include <vector>

namespace placings::contest {

struct EnterRequest {
  std::string folder;
  std::string station;  // checked by isStationName
  bool reasons = false;
};

struct ReconcileRequest {
  std::string folder;
  // The two stations whose files are made to agree when there are more
  // than two; empty otherwise.
  std::vector<std::string> stations;
};

int runEnter(const EnterRequest& request);
int runReconcile(const ReconcileRequest& request);

}  // namespace placings::contest

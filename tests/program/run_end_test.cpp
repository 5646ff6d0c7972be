// How a whole run ends, and the exit status each end gives: a script can
// tell a class scored to the farewell from one that was not.
#include <gtest/gtest.h>

#include <new>

#include "core/program.h"
#include "program/dialogue_texts.h"
#include "support/fake_platform.h"

namespace placings {
namespace {

using namespace testing;

// The system refuses memory when the display is given a chosen cell.
class MemoryRunsOutDisplay : public FakeDisplay {
 public:
  explicit MemoryRunsOutDisplay(int afterCells) : cellsLeft_(afterCells) {}
  void putCell(int row, int column, Cell cell) override {
    if (cellsLeft_-- == 0) throw std::bad_alloc();
    FakeDisplay::putCell(row, column, cell);
  }

 private:
  int cellsLeft_;
};

struct EndCase {
  const char* name;
  std::vector<std::string> entries;
  bool breakAfterEntries;
  bool memoryRunsOut;
  RunEnd end;
  int status;
  friend void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }
};

class RunEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(RunEnds, GiveTheirExitStatus) {
  const EndCase& c = GetParam();
  FakePlatform fake;
  fake.keyboard.typeLines(c.entries);
  if (c.breakAfterEntries) fake.keyboard.pressBreak();
  // Past the start-up screen and the first prompt: a cell of the dialogs.
  MemoryRunsOutDisplay display(c.memoryRunsOut ? 200 : -1);
  const RunEnd end = runClass(Platform{display, fake.keyboard, fake.speaker, fake.clock});
  EXPECT_EQ(end, c.end);
  EXPECT_EQ(exitStatus(end), c.status);
  EXPECT_TRUE(display.closed());
  if (c.memoryRunsOut) {
    EXPECT_NE(display.screenText().find("Error 7  at pgm-ctr: 900"), std::string::npos)
        << display.screenText();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RunEnds,
    ::testing::Values(EndCase{"Farewell", concat(classOf4, {"A", "B", "C", "D", "N"}), false, false,
                              RunEnd::farewell, 0},
                      EndCase{"CtrlBreak", {"4", "50"}, true, false, RunEnd::breakRequested, 0},
                      EndCase{"InputEnded", {"4", "50"}, false, false, RunEnd::inputEnded, 1},
                      EndCase{"FatalErrorReport", classOf4, false, true, RunEnd::fatalErrorReport, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace placings

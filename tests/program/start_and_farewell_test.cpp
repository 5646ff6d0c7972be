// The start-up screen, as the first prompt shows it. (The farewell ends
// every whole run in program_test.cpp.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/dialogue_texts.h"
#include "support/program_run.h"

namespace placings {
namespace {

using namespace testing;

TEST(Program, StartUpScreenLeadsIntoTheSubjectCountPrompt) {
  const ProgramRun run = runProgramWith({});
  ASSERT_EQ(run.prompts.size(), 1u);
  std::vector<std::string> rows = startUpRows();
  rows.insert(rows.end(), {countExplanation, "", "", countPrompt});
  EXPECT_EQ(run.prompts[0].text(), screenText(rows));
  EXPECT_EQ(run.prompts[0].cursorRow, 17);
  EXPECT_EQ(run.prompts[0].cursorColumn, 20);
  EXPECT_EQ(run.beeps, 0);
  EXPECT_EQ(run.exitStatus, 1);  // the input ended at that prompt
}

}  // namespace
}  // namespace placings

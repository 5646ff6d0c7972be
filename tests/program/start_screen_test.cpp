#include <gtest/gtest.h>

#include "core/program.h"
#include "program/dialogue_texts.h"
#include "support/fake_platform.h"
#include "support/program_run.h"

namespace placings {
namespace {

using namespace testing;

TEST(Program, EndsInOrderWhenInputEnds) {
  FakePlatform fake;
  // Status 1: the class was not finished.
  EXPECT_EQ(runProgram(fake.platform()), 1);
  // With no keys the input ends at the first prompt; the credits stay.
  EXPECT_TRUE(fake.display.closed());
}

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

// Where the dialogs put what they accept in the record.
#include "dialogs/dialogs.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "record/judging_class.h"
#include "support/fake_platform.h"

namespace placings {
namespace {

using testing::FakePlatform;

class RecordPlacement : public ::testing::Test {
 protected:
  // The console is built on the fake platform, so fake must stay declared before it. The subject
  // count is set before sizeArrays, which has only the record to size from.
  RecordPlacement() : console(fake.platform()) {
    console.openConsole();
    judgingClass.subjectCount = 3;
    sizeArrays(judgingClass);
  }
  FakePlatform fake;
  Console console;
  JudgingClass judgingClass;
};

// Three subjects have two gaps: 4 goes to index 2 and 5 to index 1, while indexes 0 and 3 stay 0.
// The second call takes the two lines left and overwrites both.
TEST_F(RecordPlacement, CoefficientsFromTheFirstGapDownAndReplacedWhole) {
  fake.keyboard.typeLines({"4", "5", "6", "7"});
  askCoefficients(console, judgingClass);
  EXPECT_EQ(judgingClass.difficultyCoefficients, (std::vector<Single>{0, 5, 4, 0}));
  askCoefficients(console, judgingClass);
  EXPECT_EQ(judgingClass.difficultyCoefficients, (std::vector<Single>{0, 7, 6, 0}));
}

// First place is stored at the highest index, 3, and index 0 stays empty. The repeated x is kept.
TEST_F(RecordPlacement, PlacingsFromTheFirstPlaceDown) {
  fake.keyboard.typeLines({"A", "B", "C", "x", "y", "x"});
  askOfficialPlacing(console, judgingClass);
  askAnswer(console, judgingClass);
  EXPECT_EQ(judgingClass.officialPlacing, (std::vector<std::string>{"", "C", "B", "A"}));
  EXPECT_EQ(judgingClass.contestantAnswer, (std::vector<std::string>{"", "x", "y", "x"}));
}

// The leading zero is accepted, and the score starts out equal to the scale.
TEST_F(RecordPlacement, ScaleGoesToTheScaleAndTheScore) {
  fake.keyboard.typeLines({"0100"});
  askScale(console, judgingClass);
  EXPECT_EQ(judgingClass.scale, 100);
  EXPECT_EQ(judgingClass.score, 100);
}

}  // namespace
}  // namespace placings

// The definitions of selection and grading classes, and of questions keys
// in words, as classes.csv gives them: what a good row holds, and the error
// of each inconsistent one at its line.
#include <gtest/gtest.h>

#include "contest/model/text.h"
#include "contest/read/contest_reader.h"
#include "contest_builder.h"

namespace placings::contest {
namespace {

const std::string header = "class,name,kind,scale,official,cuts,reasons_scale,animals,grades,points\n";

// The official set mixes commas, spaces and both together, while the animals are written with no
// separator. Both forms must split into single identifiers.
TEST(ClassKindsReader, ASelectionClassHoldsItsAnimalsAndTheKept) {
  Diagnostics diagnostics;
  const std::vector<ContestClass> classes =
      readClasses(header + "K,Heifers,selection,5,\"1, 3,5 7\",,,12345678,,\n", diagnostics);
  ASSERT_EQ(diagnostics.errorCount(), 0) << testing::messages(diagnostics);
  ASSERT_EQ(classes.size(), 1u);
  EXPECT_EQ(classes[0].kind, ClassKind::selection);
  // The scale is held in hundredths, so 5 points an animal become 500.
  EXPECT_EQ(classes[0].scale, 500);
  EXPECT_EQ(joinIdentifiers(classes[0].animals), "12345678");
  EXPECT_EQ(joinIdentifiers(classes[0].official), "1357");
}

// Covers both scales in one text: G is ordered, with a points value for each distance from 0 to 3,
// and P is unordered, where a grade is either exact or not. The points of P are written with a
// dash, which separates values as a space does.
TEST(ClassKindsReader, AGradingClassHoldsItsScaleAndPoints) {
  Diagnostics diagnostics;
  const std::vector<ContestClass> classes =
      readClasses(header +
                      "G,Frame,grading,,2 3 3 1,,,1234,1 2 3 4,5 3 1 0\n"
                      "P,Carcasses,grading,,A NG B C,,,1234,A B C NG "
                      "unordered,5-0\n",
                  diagnostics);
  ASSERT_EQ(diagnostics.errorCount(), 0) << testing::messages(diagnostics);
  ASSERT_EQ(classes.size(), 2u);
  EXPECT_EQ(classes[0].grades, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_FALSE(classes[0].unorderedGrades);
  EXPECT_EQ(classes[0].official, (std::vector<std::string>{"2", "3", "3", "1"}));
  EXPECT_EQ(classes[0].points, (std::vector<Hundredths>{500, 300, 100, 0}));
  EXPECT_TRUE(classes[1].unorderedGrades);
  // The trailing word unordered sets the flag and must not remain in the list as a fifth grade.
  EXPECT_EQ(classes[1].grades, (std::vector<std::string>{"A", "B", "C", "NG"}));
  EXPECT_EQ(classes[1].official, (std::vector<std::string>{"A", "NG", "B", "C"}));
  EXPECT_EQ(classes[1].points, (std::vector<Hundredths>{500, 0}));
}

// Separators in the key decide how it is split. A B NG C has them and gives four words, with NG
// kept whole, while ABNGC has none and gives the five letters A, B, N, G and C.
TEST(ClassKindsReader, AQuestionsKeyWrittenSeparatedIsInWords) {
  Diagnostics diagnostics;
  const std::vector<ContestClass> classes = readClasses(
      header + "Q,Words,questions,2,A B NG C,,,,,\nR,Letters,questions,2,ABNGC,,,,,\n", diagnostics);
  ASSERT_EQ(classes.size(), 2u);
  EXPECT_TRUE(classes[0].keyInWords);
  EXPECT_EQ(classes[0].official, (std::vector<std::string>{"A", "B", "NG", "C"}));
  EXPECT_FALSE(classes[1].keyInWords);
  EXPECT_EQ(classes[1].official.size(), 5u);
}

// One inconsistent row and the complaint it must cause. The pointers refer to string literals,
// which last for the whole run.
struct DefinitionCase {
  // Becomes part of the test's name, so gtest needs it to be unique and made of letters, digits
  // and underscores.
  const char* name;
  const char* row;
  // The text after the file, line and severity, which the test puts in front.
  const char* message;
};

// Adds nothing of its own; it ties the parameter type to the test below.
class InconsistentDefinition : public ::testing::TestWithParam<DefinitionCase> {};

TEST_P(InconsistentDefinition, IsAnErrorOfItsLine) {
  const DefinitionCase& c = GetParam();
  Diagnostics diagnostics;
  const std::vector<ContestClass> classes =
      readClasses(header + "1,Steers,placing,50,1234,3-2-5,,,,\n" + c.row + "\n", diagnostics);
  // Comparing the whole text means exactly one error is allowed, so a row must not set off further
  // complaints.
  EXPECT_EQ(testing::messages(diagnostics), std::string("classes.csv:3: error: ") + c.message + "\n");
  // The size is asserted because classes[1] is read next. A bad row still yields an entry, marked
  // broken, instead of being dropped.
  ASSERT_EQ(classes.size(), 2u) << "the class is still known by its identifier";
  EXPECT_TRUE(classes[1].broken) << "but never scored";
}

// Some rows break more than one rule, yet one message is expected. A class of the single animal 1
// that keeps 1 also keeps every animal, but the count is what gets reported. Likewise a grading
// class without items has two official grades for none, and the lack of items is named. The 33
// animals are separated by commas because numbers above 9 take two characters. Four ordered grades
// have distances 0 to 3, so a fifth points value is too many, while an unordered scale takes at
// most two. The last row has identifier 2, since 1 belongs to the good row.
INSTANTIATE_TEST_SUITE_P(
    Rows, InconsistentDefinition,
    ::testing::Values(
        DefinitionCase{"selection_keeps_an_animal_not_in_the_class",
                       "K,Heifers,selection,5,1359,,,12345678,,",
                       "class K: the officials keep '9', which is not one of the animals"},
        DefinitionCase{"selection_of_one_animal", "K,Heifers,selection,5,1,,,1,,",
                       "class K: a selection class has 1 animals, not 2 to 32"},
        DefinitionCase{"selection_of_more_animals_than_a_card_holds",
                       "K,Heifers,selection,5,\"1,2\",,,\"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,"
                       "21,22,23,24,25,26,27,28,29,30,31,32,33\",,",
                       "class K: a selection class has 33 animals, not 2 to 32"},
        DefinitionCase{"selection_keeps_an_animal_twice", "K,Heifers,selection,5,1331,,,12345678,,",
                       "class K: the officials keep an animal twice"},
        DefinitionCase{"selection_keeps_every_animal", "K,Heifers,selection,5,4321,,,1234,,",
                       "class K: the officials must keep some of the animals and cull the others"},
        DefinitionCase{"selection_keeps_none", "K,Heifers,selection,5,,,,1234,,",
                       "class K: the officials must keep some of the animals and cull the others"},
        DefinitionCase{"selection_names_an_animal_twice", "K,Heifers,selection,5,12,,,1123,,",
                       "class K: the animals name an identifier twice"},
        DefinitionCase{"selection_without_a_scale", "K,Heifers,selection,,12,,,1234,,",
                       "class K: the scale must be a number above 0 with at most two decimals"},
        DefinitionCase{"selection_with_cuts", "K,Heifers,selection,5,12,1-1,,1234,,",
                       "class K: a selection or grading class has no cuts"},
        DefinitionCase{"selection_with_points", "K,Heifers,selection,5,12,,,1234,,5 3",
                       "class K: a selection class has no points; its scale is the points of each animal"},
        DefinitionCase{"grading_official_grade_not_on_the_scale",
                       "G,Frame,grading,,2 3 5 1,,,1234,1 2 3 4,5 3 1 0",
                       "class G: the official grade '5' is not one of the grades"},
        DefinitionCase{"grading_without_points", "G,Frame,grading,,2 3 3 1,,,1234,1 2 3 4,",
                       "class G: the points must be numbers by distance, exact first, as 5 3 1 0"},
        DefinitionCase{"grading_points_that_are_not_numbers",
                       "G,Frame,grading,,2 3 3 1,,,1234,1 2 3 4,5 three",
                       "class G: the points must be numbers by distance, exact first, as 5 3 1 0"},
        DefinitionCase{"grading_more_points_than_distances",
                       "G,Frame,grading,,2 3 3 1,,,1234,1 2 3 4,5 3 1 0 0",
                       "class G: 5 points values, but the grades have only 4 distances"},
        DefinitionCase{"unordered_grading_with_three_points",
                       "P,Eggs,grading,,A B,,,12,AA A B Loss unordered,5 2 0",
                       "class P: 3 points values, but the grades have only 2 distances"},
        DefinitionCase{"grading_official_grades_fewer_than_items",
                       "G,Frame,grading,,2 3 3,,,1234,1 2 3 4,5 3 1 0",
                       "class G: the officials give 3 grades for 4 items"},
        DefinitionCase{"grading_of_one_grade", "G,Frame,grading,,1 1,,,12,1,5",
                       "class G: a grading class needs at least 2 grades, lowest first, as S M L"},
        DefinitionCase{"grading_names_a_grade_twice", "G,Frame,grading,,1 1,,,12,1 2 1,5",
                       "class G: the grades name a grade twice"},
        DefinitionCase{"grading_without_items", "G,Frame,grading,,1 1,,,,1 2,5",
                       "class G: a grading class has no items to grade"},
        DefinitionCase{"grading_with_a_scale", "G,Frame,grading,20,2 3 3 1,,,1234,1 2 3 4,5 3 1 0",
                       "class G: a grading class has no scale; its points are in the points column"},
        DefinitionCase{"grading_with_reasons", "G,Frame,grading,,2 3 3 1,,50,1234,1 2 3 4,5 3 1 0",
                       "class G: a selection or grading class has no reasons"},
        DefinitionCase{"placing_with_animals", "2,Gilts,placing,50,1234,3-2-5,,1234,,",
                       "class 2: only a selection or grading class has animals, grades or points"}),
    [](const ::testing::TestParamInfo<DefinitionCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace placings::contest

namespace placings::contest {
namespace {

// Header names and kinds are both given in French, with accents, and NOTATION is in capitals.
// Kinds must come out as the same values as the English words give.
TEST(ClassKindsReader, TheKindsAndTheColumnsInFrenchAndInAnyCase) {
  Diagnostics diagnostics;
  const std::vector<ContestClass> classes = readClasses(
      "Classe,Nom,Type,Barème,Officiel,Écarts,Raisons,Animaux,Grades,Points\n"
      "K,Génisses,Sélection,5,13,,,1234,,\n"
      "G,Charpente,NOTATION,,2 3,,,12,1 2 3,5 3 0\n",
      diagnostics);
  // An empty text rules out notes as well as errors, which is stricter than checking the error
  // count.
  EXPECT_EQ(testing::messages(diagnostics), "");
  ASSERT_EQ(classes.size(), 2u);
  EXPECT_EQ(classes[0].kind, ClassKind::selection);
  EXPECT_EQ(joinIdentifiers(classes[0].animals), "1234");
  EXPECT_EQ(classes[1].kind, ClassKind::grading);
  // Three ordered grades have distances 0, 1 and 2, so three points values fit exactly.
  EXPECT_EQ(classes[1].points, (std::vector<Hundredths>{500, 300, 0}));
}

}  // namespace
}  // namespace placings::contest

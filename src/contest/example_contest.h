// The example contest that `placings-contest init` writes: two divisions,
// three teams, a few individuals, four placing classes (reasons on two), a
// selection, a grading and a questions class, two groups of them (beef,
// sheep and goats), with a tie on total broken by the chain, a blank card
// and a missing one, so that every part of the reports shows something. In French it is the same contest with
// French names and comments, and CSV files as a French spreadsheet saves them: French headers and keywords,
// semicolons, decimal commas.
#pragma once

#include <string>
#include <vector>

namespace placings::contest {

struct ExampleFile {
  std::string name;
  std::string contents;
};

enum class ExampleLanguage { english, french };

std::vector<ExampleFile> exampleContest(ExampleLanguage language);
// In the language of the messages.
std::vector<ExampleFile> exampleContest();

}  // namespace placings::contest

// The example contest that `placings-contest init` writes: two divisions,
// three teams, a few individuals, four placing classes (reasons on two) and
// a questions class, with a tie on total broken by the chain, a blank card
// and a missing one, so that every part of the reports shows something.
#pragma once

#include <string>
#include <vector>

namespace placings::contest {

struct ExampleFile {
  std::string name;
  std::string contents;
};

const std::vector<ExampleFile>& exampleContest();

}  // namespace placings::contest

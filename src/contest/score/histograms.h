// The placings given in a placing class, and the sets kept in a selection
// class, counted from the class's cards when a report asks for them.
#pragma once

#include "contest/score/resolved_contest.h"

namespace placings::contest {

// The class's histogram; for a placing class of up to 5 animals every
// placing, each with its score, counted 0 when none gave it.
Histogram histogramOf(const ResolvedContest& resolved, std::size_t contestClass);

}  // namespace placings::contest

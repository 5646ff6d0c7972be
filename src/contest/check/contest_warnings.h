// What officials miss on contest day, found once the index is built: the
// slips (a team short of members, team names or contestant names that
// differ only by a slip, reasons without a card), which the check gives,
// and the reminders that check and results give before the results: no
// tie-break chain, and the notes of the work still missing, grouped by
// class.
#pragma once

#include "contest/check/contest_check.h"
#include "contest/model/contest_model.h"
#include "contest/model/diagnostics.h"

namespace placings::contest {

void warnOfSlips(const Contest& contest, const ContestIndex& index, Diagnostics& diagnostics);

// A warning when there is no tie-break chain, said once; then a note per
// class of the work missing, "class 3 Market lambs: no card from 105, 122
// (2 of 120)", and the same for the reasons of the classes that have them.
void remindOfMissingWork(const Contest& contest, const ContestIndex& index, Diagnostics& diagnostics);

}  // namespace placings::contest

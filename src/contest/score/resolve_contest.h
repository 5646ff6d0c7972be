// The contest resolved from what the check took of its files and the
// scores of its answers (scoreAnswers), which it then holds.
#pragma once

#include "contest/check/contest_check.h"
#include "contest/model/contest_model.h"
#include "contest/score/answer_scores.h"
#include "contest/score/resolved_contest.h"

namespace placings::contest {

ResolvedContest resolveContest(const Contest& contest, const ContestIndex& index, AnswerScores answers);

}  // namespace placings::contest

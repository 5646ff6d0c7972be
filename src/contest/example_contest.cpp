#include "contest/example_contest.h"

namespace placings::contest {

namespace {

constexpr const char* settings = R"(# The contest's settings; the other files are CSV, one row a line, with a
# header row. Run `placings-contest check` on this folder after each change.
name = "County Livestock Judging Contest"
date = 2026-05-16

[teams]
# The best 3 member totals make a team's total ("all" for every member).
counted = 3

[tiebreak]
# Equal totals are ordered by these steps in turn, the higher value first.
individuals = ["reasons", "class:1", "questions"]
teams = ["reasons", "alternate"]

[[division]]
id = "senior"
name = "Senior"

[[division]]
id = "junior"
name = "Junior"
# Juniors do not judge the goats.
classes = ["1", "2", "3", "5", "6", "Q"]
)";

constexpr const char* classes = R"(class,name,kind,scale,official,cuts,reasons_scale,animals,grades,points
1,Market steers,placing,50,2143,3-2-5,50,,,
2,Breeding gilts,placing,50,1324,2-4-1,50,,,
3,Market lambs,placing,50,4312,1-3-2,,,,
4,Meat goats,placing,50,"B1,B3,B2,B4",2-2.5-3,,,,
5,Replacement heifers,selection,5,1357,,,12345678,,
6,Feeder steers muscle,grading,,2 3 3 1,,,1234,1 2 3 4,5 3 1 0
Q,Beef questions,questions,2,ABDCA,,,,,
)";

constexpr const char* contestants = R"(number,name,division,team,role
101,Émilie Durand,senior,Ridge,member
102,Lucas Moreau,senior,Ridge,member
103,Zoë Martin,senior,Ridge,member
104,Hugo Petit,senior,Ridge,member
105,Inès Roux,senior,Ridge,alternate
111,José Núñez,senior,Valley,member
112,Anna Kowalski,senior,Valley,member
121,Chloé Bernard,senior,,individual
122,Noah Schmidt,senior,,individual
201,Léa Fontaine,junior,Clover,member
202,Tom Girard,junior,Clover,member
203,Maëlle Simon,junior,Clover,member
204,Jules Faure,junior,Clover,alternate
221,Sofia Rossi,junior,,individual
)";

constexpr const char* cards = R"(contestant,class,answer
101,1,2143
101,2,1324
101,3,4132
101,4,"B1,B3,B2,B4"
101,5,1357
101,6,2331
101,Q,ABDCA
102,1,2134
102,2,3124
102,3,4312
102,4,"B3,B1,B2,B4"
102,5,1358
102,6,2321
102,Q,ABDCB
103,1,1243
103,2,1342
103,3,4321
103,4,"B1,B2,B3,B4"
103,5,1537
103,6,3331
103,Q,ABDAA
104,1,2413
104,2,1234
104,3,3412
104,4,"B1,B3,B4,B2"
104,5,2357
104,6,2431
104,Q,BBDCA
105,1,2143
105,2,1324
105,3,4312
105,4,"B3,B1,B2,B4"
105,5,1358
105,6,2321
105,Q,ABDCA
111,1,2134
111,2,1324
111,3,4312
111,4,"B1,B3,B2,B4"
111,5,1356
111,6,2332
111,Q,ABDCC
112,1,2143
112,2,3124
112,3,4312
112,4,"B1,B2,B3,B4"
112,5,3571
112,6,2331
112,Q,ABDCA
121,1,2143
121,2,3124
121,3,4312
121,4,"B3,B1,B2,B4"
121,5,1367
121,6,1331
121,Q,ABDCA
122,1,4123
122,2,1324
122,3,
122,4,"B1,B3,B2,B4"
122,5,2468
122,6,2 3 4 1
122,Q,ABCDA
201,1,2143
201,2,1324
201,3,4312
201,5,1357
201,6,2331
201,Q,ABDCA
202,1,2134
202,2,1342
202,3,4132
202,5,1347
202,6,3321
202,Q,ABDCA
203,1,1243
203,2,1324
203,3,4312
203,5,1357
203,6,2331
203,Q,AADCA
204,1,2143
204,2,3124
204,3,4312
204,5,1358
204,6,2431
204,Q,ABDCA
221,1,2413
221,2,1324
221,3,4312
221,5,1457
221,6,2 3 3 1
)";

constexpr const char* reasons = R"(contestant,class,score
101,1,46
101,2,44
102,1,45
102,2,47
103,1,41
103,2,40
104,1,38
104,2,43
105,1,44
105,2,42
111,1,47
111,2,45
112,1,44
112,2,46
121,1,45
121,2,44
122,1,39
122,2,41.5
201,1,43
201,2,44
202,1,45
202,2,41
203,1,40
203,2,45
204,1,42
204,2,40
221,1,44
221,2,43
)";

}  // namespace

const std::vector<ExampleFile>& exampleContest() {
  static const std::vector<ExampleFile> files{{"contest.toml", settings},
                                              {"classes.csv", classes},
                                              {"contestants.csv", contestants},
                                              {"cards.csv", cards},
                                              {"reasons.csv", reasons}};
  return files;
}

}  // namespace placings::contest

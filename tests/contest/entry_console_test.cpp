// The entry console and reconcile run on the fake platform over a contest
// folder of their own: what the operator sees, what the station files and
// the entry log hold afterwards, and that check then reads them.
#include "contest/enter/entry_console.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "contest/commands.h"
#include "contest/enter/entry_files.h"
#include "contest/enter/reconcile.h"
#include "contest_builder.h"
#include "entry_folder.h"
#include "support/fake_platform.h"

namespace placings::contest {
namespace {

using ::testing::HasSubstr;

// What a scripted session leaves for the checks: how it ended, how many tones it started and what
// the operator would have seen.
struct EntryRun {
  SessionOutcome outcome;
  int beeps = 0;
  std::vector<std::string> screens;  // at each wait for a key
};

// Runs one whole session at a station. The keys are all queued before the session starts, so a
// test states them in the order the prompts will take them; a missing or extra Enter shifts every
// later answer to another prompt. saveBeforeEachKey stands for typing at a terminal when true and
// for keys from a pipe when false.
EntryRun enter(const EntryFolder& folder, const std::string& station, const std::string& keys,
               bool reasons = false, bool saveBeforeEachKey = true,
               const std::function<void()>& atEachWait = {}) {
  const EntryKind kind = reasons ? EntryKind::reasons : EntryKind::cards;
  std::string errors;
  const std::unique_ptr<EntryFiles> files =
      openEntryFiles(folder.path(), entryFileNames(folder.path(), kind, station), errors);
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot be used
  // in a function that returns one. The early return below then keeps the null pointer from being
  // dereferenced; its run has no screens, so screenWith finds nothing in it.
  EXPECT_TRUE(files) << errors;
  EntryRun run;
  if (!files) return run;
  EntrySession session{station, *files, saveBeforeEachKey};
  placings::testing::FakePlatform fake;
  fake.keyboard.type(keys);
  fake.keyboard.onWait([&] {
    // The screen is copied before atEachWait runs, so it shows what the session had drawn before
    // the test touched any file at this wait.
    run.screens.push_back(fake.display.screenText());
    if (atEachWait) atEachWait();
  });
  run.outcome = runEntrySession(fake.platform(), session);
  run.beeps = fake.speaker.tonesStarted();
  return run;
}

// The screen shown at the wait where it first holds text; where none does,
// a note that does not hold it, so that no check of the screen passes.
std::string screenWith(const EntryRun& run, const std::string& text) {
  // The first match counts: a text that stays on the screen over several waits yields the earliest
  // of them, so a test searches for words that first appear at the moment it means.
  for (const std::string& screen : run.screens)
    if (screen.find(text) != std::string::npos) return screen;
  return "(no screen shows that text)";
}

// The two Enters at the end leave first the class, at the number prompt, and then the session, at
// the class prompt. An answer that is refused or differs from station B is asked for again without
// its number, which is why ABDC and BACD follow ABCE directly.
TEST(EntryConsole, ASessionOfCardsTypedRefusedReplacedAndSettledAgainstTheOtherStation) {
  EntryFolder folder;
  folder.write("cards-B.csv", "contestant,class,answer\n102,1,BACD\n");
  const EntryRun run = enter(folder, "A",
                             "1\r"
                             "101\rAB\bBDC\r"  // typed with an edit: ABDC
                             "999\r"           // unknown contestant
                             "102\rABCE\r"     // refused, asked again
                             "ABDC\r"          // B has BACD: asked again from the paper card
                             "BACD\r"
                             "101\ry\rx\x1b"
                             "DCBA\r"  // replaced, typed after an Esc
                             "\r\r");
  EXPECT_EQ(run.outcome.status, 0) << run.outcome.problem;
  // Contestant 101 keeps the first row although its card was replaced after 102 was stored: a
  // replacement changes the row where it stands.
  EXPECT_EQ(folder.read("cards-A.csv"), "contestant,class,answer\n101,1,DCBA\n102,1,BACD\n");
  EXPECT_THAT(screenWith(run, "unknown contestant 999"), HasSubstr("Contestant number"));
  EXPECT_THAT(screenWith(run, "not an arrangement"),
              HasSubstr("contestant 102, class 1: the card 'ABCE' is not an arrangement of ABCD"));
  EXPECT_THAT(screenWith(run, "Station B has BACD"), HasSubstr("Station B has BACD; typed here: ABDC."));
  EXPECT_THAT(screenWith(run, "already has"),
              HasSubstr("101 Émilie Durand already has ABDC at this station."));
  // The list of the class: names, the answers as the reports write them,
  // their scores and what the other station says.
  EXPECT_THAT(screenWith(run, "102 Bob: BACD stored."), HasSubstr("Émilie Durand"));
  // The official placing is ABCD with cuts 3-2-5 on a scale of 50. BACD switches the top pair,
  // which costs the first cut: 50 - 3 = 47.
  EXPECT_THAT(screenWith(run, "102 Bob: BACD stored."), HasSubstr("BACD                  47 confirmed by B"));
  // Unknown contestant, refused card, disagreement, card already held.
  EXPECT_EQ(run.beeps, 4);
  // One line more than the single replacement. The ABDC typed for 102 was never stored, so giving
  // it up for BACD leaves no row in the log.
  EXPECT_EQ(linesOf(folder.read("entry-log.csv")).size(), 2u);
  EXPECT_THAT(folder.read("entry-log.csv"), HasSubstr(",A,cards-A.csv,101,1,ABDC,DCBA,enter\n"));
  EXPECT_EQ(folder.check(), 0) << folder.checkOutput;
}

// Station B has no file when the session opens, so the comparison for 102 can come only from
// reading the folder again while the session runs.
TEST(EntryConsole, AnotherStationsSaveDuringTheSessionIsComparedAtTheNextCard) {
  EntryFolder folder;
  bool saved = false;
  const EntryRun run = enter(folder, "A", "1\r101\rABDC\r102\rABDC\rBACD\r\r\r", false, true, [&] {
    // Waits until 101 is on the disk and then writes B's file a single time. The header holds no
    // "101", so the search cannot match before the card is saved.
    if (saved || folder.read("cards-A.csv").find("101") == std::string::npos) return;
    saved = true;
    folder.write("cards-B.csv", "contestant,class,answer\n101,1,ABDC\n102,1,BACD\n");
  });
  EXPECT_EQ(run.outcome.status, 0) << run.outcome.problem;
  EXPECT_THAT(screenWith(run, "Station B has"), HasSubstr("Station B has BACD; typed here: ABDC."));
  // The beep is for 102 alone. When 101 was typed, B had nothing to compare it with, and its later
  // agreement is shown without a tone.
  EXPECT_EQ(run.beeps, 1);
  // Both of the class's cards, 101 entered before B had it.
  const std::string stored = screenWith(run, "102 Bob: BACD stored.");
  // ABDC switches the bottom pair, which costs the last cut: 50 - 5 = 45.
  EXPECT_THAT(stored, HasSubstr("ABDC                  45 confirmed by B"));
  EXPECT_THAT(stored, HasSubstr("BACD                  47 confirmed by B"));
  EXPECT_EQ(folder.read("cards-A.csv"), "contestant,class,answer\n101,1,ABDC\n102,1,BACD\n");
}

// Class Q is accepted here because cards are being entered; a session of reasons refuses it. Its
// key has five answers, so the six of ABCABA are one too many.
TEST(EntryConsole, EveryKindOfRefusalIsAskedAgainAndStoresNothing) {
  EntryFolder folder;
  const EntryRun run = enter(folder, "A",
                             "7\r"       // unknown class
                             "Q\r"       // a questions class
                             "10x\r"     // not a number
                             "101\r"     //
                             "ABCABA\r"  // more answers than questions
                             "\r"        // back to the number: nothing stored
                             "\r\r");
  EXPECT_EQ(run.outcome.status, 0);
  EXPECT_EQ(run.beeps, 3);
  EXPECT_THAT(screenWith(run, "unknown class 7"), HasSubstr("Class (Enter alone ends the session)?"));
  EXPECT_THAT(screenWith(run, "'10x'"), HasSubstr("the contestant number '10x' is not a whole number"));
  EXPECT_THAT(screenWith(run, "more answers"), HasSubstr("the card has more answers than the 5 questions"));
  // The folder began without this file; the session leaves it with its header and no rows.
  EXPECT_EQ(folder.read("cards-A.csv"), "contestant,class,answer\n");
}

// A refused score is asked for again without the number, as 12 typed straight after 12.345 shows.
// The limit of 50 is the class's reasons_scale, so 50,5 is read as 50.5 and falls just outside it.
TEST(EntryConsole, ReasonsTakeADecimalCommaAndTheClassScale) {
  EntryFolder folder;
  const EntryRun run =
      enter(folder, "A", "Q\r1\r101\r50,5\r101\r42,25\r102\r12.345\r12\r103\rAbsent\r\r\r", true);
  EXPECT_EQ(run.outcome.status, 0);
  EXPECT_THAT(screenWith(run, "class Q has no reasons"), HasSubstr("Class (Enter alone ends the session)?"));
  EXPECT_THAT(screenWith(run, "outside"), HasSubstr("reasons 50.5 outside 0 to 50"));
  EXPECT_THAT(screenWith(run, "'12.345' is not"), HasSubstr("not a number with at most two decimals"));
  // Scores are stored with a decimal point whatever was typed, since a comma would split the field
  // in the file. Absent is stored in small letters.
  EXPECT_EQ(folder.read("reasons-A.csv"), "contestant,class,score\n101,1,42.25\n102,1,12\n103,1,absent\n");
  EXPECT_EQ(folder.check(), 0) << folder.checkOutput;
}

TEST(EntryConsole, AtATerminalEachCardIsOnTheDiskBeforeTheNextKey) {
  EntryFolder folder;
  std::vector<std::string> files;
  // The file is read at every wait, also between the letters of an answer, so the same text turns
  // up many times. The checks therefore ask whether a state was seen, not at which wait.
  enter(folder, "A", "1\r101\rABCD\r102\rDCBA\r103\rABSENT\r\r\r", false, true,
        [&] { files.push_back(folder.read("cards-A.csv")); });
  // The number prompt after each card finds it saved.
  EXPECT_THAT(files, ::testing::Contains("contestant,class,answer\n101,1,ABCD\n"));
  EXPECT_THAT(files, ::testing::Contains("contestant,class,answer\n101,1,ABCD\n102,1,DCBA\n"));
  EXPECT_THAT(files, ::testing::Contains("contestant,class,answer\n101,1,ABCD\n102,1,DCBA\n103,1,ABSENT\n"));
  EXPECT_EQ(folder.check(), 0) << folder.checkOutput;
}

// The Enter that leaves a class is what saves its cards here, so the state with 101,Q is first
// seen at the class prompt that follows, before the last Enter.
TEST(EntryConsole, KeysFromAPipeSaveOnceAClassNotOnceACard) {
  EntryFolder folder;
  // A set drops repeated readings, and comparing it whole also proves that no other state of the
  // file was ever seen at a wait.
  std::set<std::string> seen;
  enter(folder, "A", "1\r101\rABCD\r102\rDCBA\r\rQ\r101\rABCAB\r\r\r", false, false,
        [&] { seen.insert(folder.read("cards-A.csv")); });
  // Never the class's first card alone.
  EXPECT_EQ(seen, (std::set<std::string>{"contestant,class,answer\n",
                                         "contestant,class,answer\n101,1,ABCD\n102,1,DCBA\n",
                                         "contestant,class,answer\n101,1,ABCD\n102,1,DCBA\n101,Q,ABCAB\n"}));
  EXPECT_EQ(folder.read("cards-A.csv"), "contestant,class,answer\n101,1,ABCD\n102,1,DCBA\n101,Q,ABCAB\n");
}

TEST(EntryConsole, AStationFileChangedByAnotherProgramIsNotOverwritten) {
  EntryFolder folder;
  bool changed = false;
  // The other program writes after 101 is saved and before 102 is, so the save of 102 meets a file
  // that no longer holds what the session last wrote.
  const EntryRun run = enter(folder, "A", "1\r101\rABCD\r102\rDCBA\r\r\r", false, true, [&] {
    if (changed || folder.read("cards-A.csv").find("101") == std::string::npos) return;
    changed = true;
    folder.write("cards-A.csv", "contestant,class,answer\n103,1,ABCD\n");
  });
  EXPECT_EQ(run.outcome.status, 1);
  EXPECT_THAT(run.outcome.problem, HasSubstr("was changed on the disk by another program"));
  // The other program's row stands alone: neither 101 nor 102 was written over it or added to it.
  EXPECT_EQ(folder.read("cards-A.csv"), "contestant,class,answer\n103,1,ABCD\n");
}

TEST(EntryConsole, ASecondSessionOnTheStationIsRefused) {
  EntryFolder folder;
  std::string errors;
  // The result must stay in a variable to the end of the test: the refusal below depends on the
  // first session still holding the file.
  const auto first = openEntryFiles(folder.path(), {"cards-A.csv"}, errors);
  ASSERT_TRUE(first) << errors;
  EXPECT_FALSE(openEntryFiles(folder.path(), {"cards-A.csv"}, errors));
  EXPECT_THAT(errors, HasSubstr("cards-A.csv is held by another session"));
  // Another station is another file.
  errors.clear();
  EXPECT_TRUE(openEntryFiles(folder.path(), {"cards-B.csv"}, errors)) << errors;
}

// Two ways a file can hold what the three columns cannot carry: a row whose number cannot be read,
// and a fourth column. Either one refuses the whole file at opening.
TEST(EntryConsole, AStationFileThatWouldLoseRowsIsRefused) {
  EntryFolder folder;
  folder.write("cards-A.csv", "contestant,class,answer\nx12,1,ABCD\n");
  std::string errors;
  EXPECT_FALSE(openEntryFiles(folder.path(), {"cards-A.csv"}, errors));
  EXPECT_THAT(errors, HasSubstr("the contestant number 'x12' is not a whole number"));
  folder.write("cards-A.csv", "contestant,class,answer,note\n101,1,ABCD,late\n");
  // Emptied so that the next check cannot be met by the message of the first refusal.
  errors.clear();
  EXPECT_FALSE(openEntryFiles(folder.path(), {"cards-A.csv"}, errors));
  EXPECT_THAT(errors, HasSubstr("the header has columns besides the three"));
}

// --- reconcile ---

struct ReconcileRun {
  SessionOutcome outcome;
  std::vector<ReconcileItem> items;
};

// Opens the named files, lists what is to be settled and answers it with the queued keys, in the
// order of the items. The names are the files compared; kept names the stations that are to hold
// every card.
ReconcileRun reconcile(const EntryFolder& folder, const std::vector<std::string>& names,
                       const std::vector<std::string>& kept, const std::string& keys) {
  std::string errors;
  const std::unique_ptr<EntryFiles> files = openEntryFiles(folder.path(), names, errors);
  EXPECT_TRUE(files) << errors;
  ReconcileRun run;
  if (!files) return run;
  ReconcileSession session{*files, kept, true};
  // Listed before any key is taken, so run.items still shows what disagreed after the session has
  // changed the files.
  run.items = itemsToSettle(session);
  placings::testing::FakePlatform fake;
  fake.keyboard.type(keys);
  run.outcome = runReconcileSession(fake.platform(), session, run.items);
  return run;
}

TEST(Reconcile, AConflictIsSettledInEveryFileThatDisagrees) {
  EntryFolder folder;
  folder.write("cards-A.csv", "contestant,class,answer\n101,1,ABDC\n102,1,ABCD\n102,Q,ABCAB\n");
  folder.write("cards-B.csv", "contestant,class,answer\n101,1,ABCD\n102,1,ABCD\n102,Q,abcab\n");
  folder.write("reasons-A.csv", "contestant,class,score\n101,1,40\n");
  folder.write("reasons-B.csv", "contestant,class,score\n101,1,41\n");
  // Proves that the folder is in conflict beforehand, so that the clean check at the end is the
  // work of reconcile.
  ASSERT_EQ(folder.check(), 1);
  // A refused answer, then what the paper card says; then the reasons.
  const ReconcileRun run = reconcile(folder, {"cards-A.csv", "cards-B.csv", "reasons-A.csv", "reasons-B.csv"},
                                     {"A", "B"}, "ABCE\rABDC\r41\r");
  EXPECT_EQ(run.outcome.status, 0) << run.outcome.problem;
  ASSERT_EQ(run.items.size(), 2u);  // the quiz cards agree, in any case
  // The small letters of abcab stay as written: a card that agrees is no item, and its row is not
  // rewritten.
  EXPECT_EQ(folder.read("cards-B.csv"), "contestant,class,answer\n101,1,ABDC\n102,1,ABCD\n102,Q,abcab\n");
  EXPECT_EQ(folder.read("cards-A.csv"), "contestant,class,answer\n101,1,ABDC\n102,1,ABCD\n102,Q,ABCAB\n");
  EXPECT_EQ(folder.read("reasons-A.csv"), "contestant,class,score\n101,1,41\n");
  const std::string log = folder.read("entry-log.csv");
  EXPECT_THAT(log, HasSubstr(",B,cards-B.csv,101,1,ABCD,ABDC,reconcile\n"));
  EXPECT_THAT(log, HasSubstr(",A,reasons-A.csv,101,1,40,41,reconcile\n"));
  // Two changes and one line besides. The refused ABCE is not logged, nor are the files that
  // already held the settled answer.
  EXPECT_EQ(linesOf(log).size(), 3u);
  EXPECT_EQ(folder.check(), 0) << folder.checkOutput;
}

// The folder is made with double = true, so a card held by one station is an item even though
// nothing contradicts it. Card 101 is in both files and is not asked about.
TEST(Reconcile, UnderDoubleEntryACardEnteredOnceGoesIntoTheOtherStation) {
  EntryFolder folder(true);
  folder.write("cards-A.csv", "contestant,class,answer\n101,1,ABDC\n102,1,ABCD\n");
  folder.write("cards-B.csv", "contestant,class,answer\n101,1,ABDC\n");
  // Enter alone leaves the first as it is.
  const ReconcileRun first = reconcile(folder, {"cards-A.csv", "cards-B.csv"}, {"A", "B"}, "\r");
  EXPECT_EQ(first.items.size(), 1u);
  EXPECT_EQ(folder.read("cards-B.csv"), "contestant,class,answer\n101,1,ABDC\n");
  // The paper card differs from the one entry: both files take it.
  reconcile(folder, {"cards-A.csv", "cards-B.csv"}, {"A", "B"}, "DCBA\r");
  EXPECT_EQ(folder.read("cards-A.csv"), "contestant,class,answer\n101,1,ABDC\n102,1,DCBA\n");
  EXPECT_EQ(folder.read("cards-B.csv"), "contestant,class,answer\n101,1,ABDC\n102,1,DCBA\n");
  const std::string log = folder.read("entry-log.csv");
  EXPECT_THAT(log, HasSubstr(",A,cards-A.csv,102,1,ABCD,DCBA,reconcile\n"));
  // The field for the old answer is empty because B had no row for 102 to replace.
  EXPECT_THAT(log, HasSubstr(",B,cards-B.csv,102,1,,DCBA,reconcile\n"));
  EXPECT_EQ(folder.check(), 0) << folder.checkOutput;
  EXPECT_THAT(folder.checkOutput,
              HasSubstr("cards-B.csv: 2 entered, 2 confirmed, 0 in conflict, 0 entered once"));
}

// The three items are of two kinds: 101 differs between the files, while 102 and 103 were each
// entered at a single station, B and C. A and B end with all three cards.
TEST(Reconcile, WithThreeStationsTheTwoKeptHoldEveryCard) {
  EntryFolder folder(true);
  folder.write("cards-A.csv", "contestant,class,answer\n101,1,ABDC\n");
  folder.write("cards-B.csv", "contestant,class,answer\n101,1,ABCD\n102,1,BACD\n");
  folder.write("cards-C.csv", "contestant,class,answer\n101,1,ABCD\n103,1,DCBA\n");
  const ReconcileRun run =
      reconcile(folder, {"cards-A.csv", "cards-B.csv", "cards-C.csv"}, {"A", "B"}, "ABCD\rBACD\rDCBA\r");
  EXPECT_EQ(run.items.size(), 3u);
  EXPECT_EQ(folder.read("cards-A.csv"), "contestant,class,answer\n101,1,ABCD\n102,1,BACD\n103,1,DCBA\n");
  EXPECT_EQ(folder.read("cards-B.csv"), "contestant,class,answer\n101,1,ABCD\n102,1,BACD\n103,1,DCBA\n");
  // C is not among the kept stations, so 102 is not added to it; its own rows already match what
  // was settled.
  EXPECT_EQ(folder.read("cards-C.csv"), "contestant,class,answer\n101,1,ABCD\n103,1,DCBA\n");
  EXPECT_THAT(folder.read("entry-log.csv"), HasSubstr(",A,cards-A.csv,101,1,ABDC,ABCD,reconcile\n"));
  EXPECT_EQ(folder.check(), 0) << folder.checkOutput;
}

TEST(Reconcile, CtrlBackslashEndsWithWhatWasSettledSaved) {
  EntryFolder folder;
  folder.write("cards-A.csv", "contestant,class,answer\n101,1,ABDC\n102,1,ABCD\n");
  folder.write("cards-B.csv", "contestant,class,answer\n101,1,ABCD\n102,1,DCBA\n");
  std::string errors;
  // Set up by hand and not through the helper, whose keys are a plain text and have no place for
  // the break key.
  auto files = openEntryFiles(folder.path(), {"cards-A.csv", "cards-B.csv"}, errors);
  ASSERT_TRUE(files) << errors;
  ReconcileSession session{*files, {"A", "B"}, false};
  const auto items = itemsToSettle(session);
  placings::testing::FakePlatform fake;
  // The first answer is ended by Enter and so settles 101. The break comes after DC, halfway
  // through the answer for 102, and those two letters are dropped.
  fake.keyboard.type("ABCD\rDC");
  fake.keyboard.pressBreak();
  const SessionOutcome outcome = runReconcileSession(fake.platform(), session, items);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(folder.read("cards-A.csv"), "contestant,class,answer\n101,1,ABCD\n102,1,ABCD\n");
  // B already had ABCD for 101, so the settled answer changed A alone. Card 102 still differs
  // between the files and remains to be settled in a later run.
  EXPECT_EQ(folder.read("cards-B.csv"), "contestant,class,answer\n101,1,ABCD\n102,1,DCBA\n");
}

}  // namespace
}  // namespace placings::contest

// The entry console typed at with arbitrary keys: each input byte is a key
// (CR Enter, BS Backspace, ESC Esc, FS Ctrl+\, any other its character),
// given to a session over a small contest with a second station's file.
// However the keys go, the session must end in order, every cell of the
// screen must be one a terminal shows, and the station's file must hold
// only entries that the rules accept, one row a card, as check reads it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "contest/enter/entry_console.h"
#include "contest/enter/entry_files.h"
#include "contest/enter/entry_rules.h"
#include "platform/terminal_output.h"
#include "support/fake_platform.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace {

using namespace placings::contest;

using placings::testing::writeFile;

void require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "fuzz_entry_console: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static placings::testing::ScratchFolder folder("fuzz-entry");
  const std::string& path = folder.path();
  writeFile(path + "/contest.toml", "name = \"Fair\"\n[[division]]\nid = \"d\"\nname = \"D\"\n");
  writeFile(path + "/classes.csv",
            "class,name,kind,scale,official,cuts,reasons_scale,animals,grades,points\n"
            "1,Steers,placing,50,ABCD,3-2-5,50,,,\n"
            "Q,Quiz,questions,2,ABCAB,,,,,\n"
            "S,Keep,selection,5,135,,,12345,,\n"
            "G,Grade,grading,,L M S,,,123,S M L,5 3 0\n");
  writeFile(path + "/contestants.csv",
            "number,name,division,team,role\n1,Émilie,d,,individual\n2,李,d,,individual\n");
  writeFile(path + "/cards-A.csv", "contestant,class,answer\n");
  writeFile(path + "/cards-B.csv", "contestant,class,answer\n1,1,ABCD\n2,S,135\n");
  std::remove((path + "/entry-log.csv").c_str());

  std::string errors;
  auto files = openEntryFiles(path, {"cards-A.csv"}, errors);
  require(files != nullptr, "the session's files did not open");
  EntrySession session{"A", *files, false};

  placings::testing::FakePlatform fake;
  for (std::size_t at = 0; at < size; ++at) {
    if (data[at] == 0x1c) {
      fake.keyboard.pressBreak();
    } else {
      fake.keyboard.type(std::string_view(reinterpret_cast<const char*>(data + at), 1));
    }
  }
  fake.keyboard.onWait([&] {
    for (int row = 1; row <= placings::screenRows; ++row)
      for (int column = 1; column <= placings::maxScreenWidth; ++column)
        require(placings::isShownAsIs(fake.display.cell(row, column).character),
                "a cell holds a character that a terminal would not show");
  });
  const SessionOutcome outcome = runEntrySession(fake.platform(), session);
  require(outcome.status == 0 || outcome.status == 1, "the session ended with another status");

  // What the file holds, read back as check reads it, once the session has
  // let go of it.
  files.reset();
  std::string reread;
  const auto again = openEntryFiles(path, {"cards-A.csv"}, reread);
  require(again != nullptr, "the station's file does not read back");
  const EntryRules check(again->contest, again->index, EntryKind::cards);
  for (const StationRow& row : again->files.front().table.rows()) {
    require(row.contestClass != unknownClass, "a row names no class");
    require(check.judge(row.contestClass, row.contestant, row.value).refusal.empty(),
            "a row holds an entry the rules refuse");
  }
  return 0;
}

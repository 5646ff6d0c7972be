// A contest folder of a test's own for the entry console and reconcile: a
// placing class with reasons and a questions class, three contestants of
// one division; the test writes the station files it needs.
#pragma once

#include <sstream>
#include <string>

#include "contest/commands.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace placings::contest {

class EntryFolder {
 public:
  explicit EntryFolder(bool doubleEntry = false) : folder_("entry") {
    write("contest.toml", std::string("name = \"Fair\"\n") + (doubleEntry ? "[entry]\ndouble = true\n" : "") +
                              "[[division]]\nid = \"d\"\nname = \"D\"\n");
    write("classes.csv",
          "class,name,kind,scale,official,cuts,reasons_scale\n"
          "1,Steers,placing,50,ABCD,3-2-5,50\n"
          "Q,Quiz,questions,2,ABCAB,,\n");
    write("contestants.csv",
          "number,name,division,team,role\n"
          "101,Émilie Durand,d,,individual\n"
          "102,Bob,d,,individual\n"
          "103,Zoë,d,,individual\n");
  }

  const std::string& path() const { return folder_.path(); }
  std::string file(const std::string& name) const { return path() + "/" + name; }
  void write(const std::string& name, const std::string& text) const {
    placings::testing::writeFile(file(name), text);
  }
  std::string read(const std::string& name) const { return placings::testing::readFile(file(name)); }
  int check() const {
    std::ostringstream out;
    const int status = runCheck(path(), out);
    checkOutput = out.str();
    return status;
  }
  mutable std::string checkOutput;

 private:
  placings::testing::ScratchFolder folder_;
};

}  // namespace placings::contest

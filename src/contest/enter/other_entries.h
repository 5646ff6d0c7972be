// What the other files of the folder hold for the cards (or reasons) a
// station types, for the comparison at the moment of typing: cards.csv and
// every other station's file, each as last read, read again only once it
// has changed on the disk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "contest/check/contest_check.h"
#include "contest/enter/station_files.h"
#include "contest/enter/station_table.h"

namespace placings::contest {

class OtherEntries {
 public:
  // The files of the kind in the folder but ownFile.
  OtherEntries(std::string folder, EntryKind kind, std::string ownFile, const ContestIndex& index);

  // Reads again each file that changed since it was last read, a new
  // station's file too; one that cannot be read whole now keeps what it
  // held when it last could.
  void refresh();

  struct Entry {
    std::string file;
    std::string value;  // the answer as written, or the reasons score as the reports write it
  };
  // What each other file holds for the contestant's card of the class, in
  // the order of the files' names.
  std::vector<Entry> of(std::size_t contestClass, std::uint32_t contestant) const;

 private:
  struct FileEntries {
    std::string name;
    FileIdentity seen;
    std::unordered_map<std::uint64_t, std::string> valueByCard;
  };
  void read(FileEntries& file) const;

  std::string folder_;
  EntryKind kind_;
  std::string ownFile_;
  const ContestIndex& index_;
  std::vector<FileEntries> files_;
};

}  // namespace placings::contest

// A folder of CSV reports holds one set, the files of one results run, and
// nothing else: a run replaces the whole earlier set in one step, so that
// the folder never holds reports of two runs, and it never replaces a
// folder that holds a file of the user's.
//
// The new set is written in a folder of its own beside the old one (named
// as leftovers.h says), with its mark (set_mark.h); each file and the
// folder are put on the disk, the two folders are exchanged in one step
// (renameat2 with RENAME_EXCHANGE), the folder above is put on the disk and
// the old set removed. Runs that replace a folder of one parent wait for
// each other, by a lock on the parent, from the check of what the folder
// holds to the removal of the old set; the new set's folder is made and
// the old one removed under it, so that no other run takes either for a
// leftover (leftovers.h). What a crash leaves: the old set or the new one
// whole in the folder, and perhaps the other beside it under a temporary
// name, which the next run removes.
//
// Where the file system cannot exchange two folders, the files are renamed
// into the folder one by one: its mark lists the new files before the first
// arrives, and the old ones go once the last has, so that a crash leaves a
// folder that the next run still knows as a set, and replaces.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace placings::contest {

// The first entry of the folder, by name, that is not of a set of this
// tool's; empty when the folder is missing or empty, or holds a set and
// nothing else. A run replacing a set beside the folder is waited for, so
// that a set being exchanged or removed is not taken for the user's files.
std::string foreignEntry(const std::string& folder);

// Whether the folder holds the mark of a set; read, as foreignEntry reads,
// once no run is replacing a set beside it.
bool holdsReportSet(const std::string& folder);

// A new set of reports for a folder, written file after file, their bytes
// handed over piece by piece, and put in the place of the old set by
// finish(). The first failure is kept and what follows it does nothing; a
// set not finished is removed when the object goes.
class ReportSet {
 public:
  // Starts the new set for the folder, which must exist: waits for the runs
  // before it, removes their leftovers, and checks once more that the
  // folder holds nothing of the user's.
  explicit ReportSet(const std::string& folder);
  ~ReportSet();
  ReportSet(const ReportSet&) = delete;
  ReportSet& operator=(const ReportSet&) = delete;

  // Starts the next file, by its name in the folder; the one before it is
  // then complete.
  void begin(const std::string& name);
  // Bytes at the end of the file begun last.
  void append(std::string_view bytes);
  // Puts the new set in the place of the old unless a step failed; the
  // first failure ("PATH: reason"), empty on success.
  std::string finish();
  // Whether finish() renamed the files one by one, the file system being
  // unable to exchange two folders.
  bool replacedOneByOne() const { return oneByOne_; }

 private:
  void start();
  int createFile(const std::string& name);
  void fail(const std::string& path, int error);
  void complete();
  int exchange();
  int renameOneByOne();
  void release();

  std::string given_;
  std::string folder_;
  std::string name_;
  std::string staging_;
  std::string stagingName_;
  int parent_ = -1;
  int stagingFd_ = -1;
  int mark_ = -1;
  int file_ = -1;
  std::vector<std::string> names_;
  std::optional<std::vector<std::string>> old_;
  std::string failed_;
  bool finished_ = false;
  bool oneByOne_ = false;
};

// Exchanges two entries of one folder in one step; 0, or -1 with errno.
using FolderExchange = int (*)(int folder, const char* first, const char* second);

// Puts a stand-in in the place of renameat2, as a file system that cannot
// exchange would be; the one in place before.
FolderExchange replaceFolderExchange(FolderExchange exchange);

}  // namespace placings::contest

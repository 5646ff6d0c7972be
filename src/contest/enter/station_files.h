// A station's files on the disk while a session holds them (and their
// locks, output/file_locks.h): the look that tells whether something else
// changed one since the session read or wrote it, and the save that
// replaces them whole through output/ (temporary file, fsync, rename,
// folder fsync): a crash or a power cut leaves each either as it was or as
// the session last saved it.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <string>
#include <vector>

#include "contest/enter/station_table.h"

namespace placings::contest {

// What a file is on the disk, by its inode and the times of its last
// change: a program that rewrites it, in place or by a rename, changes it.
struct FileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
  friend bool operator==(const FileIdentity& one, const FileIdentity& other);
};
FileIdentity identityOf(const std::string& path);

// One station file as a session holds it.
struct StationFile {
  std::string folder;
  std::string name;  // cards-A.csv
  StationTable table;
  // The file as the session last read or wrote it.
  FileIdentity seen;
  // The table holds what the file does not yet.
  bool unsaved = false;

  std::string path() const { return folder + "/" + name; }
};

// Writes each of the files that holds unsaved rows, all of them or none,
// after making sure that no other program changed one since it was last
// seen; the failure, empty on success. A file changed by another program
// is never overwritten: the failure says so.
std::string saveStationFiles(const std::vector<StationFile*>& files);

}  // namespace placings::contest

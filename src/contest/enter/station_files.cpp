/*
 * Tells whether a file on the disk is still the one the session last saw, and saves changed tables
 * only when it is. saveStationFiles checks every unsaved file before it begins writing, hands all
 * of them to one AtomicFiles, and marks them saved only once that has finished.
 */
#include "contest/enter/station_files.h"

#include <sys/stat.h>

#include "contest/model/messages.h"
#include "contest/output/output_file.h"

namespace placings::contest {

namespace {

bool sameTime(const timespec& one, const timespec& other) {
  return one.tv_sec == other.tv_sec && one.tv_nsec == other.tv_nsec;
}

}  // namespace

// Two missing files are equal whatever their other fields hold.
bool operator==(const FileIdentity& one, const FileIdentity& other) {
  if (one.exists != other.exists) return false;
  return !one.exists || (one.device == other.device && one.inode == other.inode && one.size == other.size &&
                         sameTime(one.modified, other.modified) && sameTime(one.changed, other.changed));
}

FileIdentity identityOf(const std::string& path) {
  struct stat status {};
  // Any failure of stat, not only a missing file, gives the identity of a file that does not
  // exist.
  if (stat(path.c_str(), &status) != 0) return {};
  return {true, status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

std::string saveStationFiles(const std::vector<StationFile*>& files) {
  std::vector<StationFile*> unsaved;
  for (StationFile* file : files) {
    if (!file->unsaved) continue;
    if (!(identityOf(file->path()) == file->seen))
      return fill(tr("{0} was changed on the disk by another program while this session held it; it was not "
                     "overwritten"),
                  {file->path()});
    unsaved.push_back(file);
  }
  if (unsaved.empty()) return {};
  AtomicFiles written;
  for (const StationFile* file : unsaved) {
    written.begin(file->path());
    written.append(file->table.csv());
  }
  if (std::string failed = written.finish(); !failed.empty()) return failed;
  for (StationFile* file : unsaved) {
    // The save itself changes the identity; without taking it again, the next save would refuse
    // the session's own file as changed by another program.
    file->seen = identityOf(file->path());
    file->unsaved = false;
  }
  return {};
}

}  // namespace placings::contest

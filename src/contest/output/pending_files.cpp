/*
 * Keeps a fixed list of paths to remove if the run ends early, shared by ordinary code and the
 * signal handler. A path is first copied into the slot just past the count and is listed only once
 * the count rises, with the cleanup signals blocked meanwhile, so that the handler never meets a
 * half-written entry.
 */
#include "contest/output/pending_files.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "common/posix.h"
#include "contest/output/leftovers.h"
#include "contest/output/output_file.h"

namespace placings::contest {

namespace {

constexpr std::size_t maxPending = 16;
constexpr std::size_t maxPath = 4096;
std::array<std::array<char, maxPath>, maxPending> pendingPaths;
volatile sig_atomic_t pendingCount = 0;

constexpr std::array<int, 4> cleanupSignals{SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// A folder is listed before what it holds: removing the last made first
// empties it before it is removed itself.
void removeListed() {
  for (sig_atomic_t i = pendingCount; i > 0; --i) {
    const char* path = pendingPaths[static_cast<std::size_t>(i - 1)].data();
    // unlink fails on a folder, which rmdir then removes if empty; a path listed but never made
    // fails both harmlessly.
    if (unlink(path) != 0) rmdir(path);
  }
}

void removePendingAndReraise(int signalNumber) {
  removeListed();
  // The signal stays blocked while its handler runs, so the one raised here arrives on return and
  // ends the program by its default action.
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

// The next free slot holding path; nullptr (errno set) when none can.
char* reserveSlot(const std::string& path) {
  // At most 4095 bytes, leaving one for the closing null.
  if (path.size() >= maxPath || pendingCount >= static_cast<sig_atomic_t>(maxPending)) {
    errno = ENAMETOOLONG;
    return nullptr;
  }
  char* slot = pendingPaths[static_cast<std::size_t>(pendingCount)].data();
  std::memcpy(slot, path.c_str(), path.size() + 1);
  return slot;
}

int createPending(std::string& temporary, int (*create)(char*)) {
  SignalsHeld held;
  char* slot = reserveSlot(temporary);
  if (slot == nullptr) return -1;
  // The unique name is written into the slot itself; on failure the count is unchanged, so the
  // next path reuses the slot.
  const int fd = create(slot);
  if (fd < 0) return -1;
  temporary = slot;
  pendingCount = pendingCount + 1;
  return fd;
}

}  // namespace

SignalsHeld::SignalsHeld() {
  sigset_t all;
  sigemptyset(&all);
  for (int s : cleanupSignals) sigaddset(&all, s);
  sigprocmask(SIG_BLOCK, &all, &previous_);
}

// Restores the earlier mask rather than unblocking, so that holds nest: removePending inside
// ReportSet::finish leaves the signals blocked.
SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

int createPendingFile(std::string& temporary) { return createPending(temporary, createTemporary); }

int createPendingFolder(std::string& temporary) { return createPending(temporary, createTemporaryFolder); }

bool addPending(const std::string& path) {
  SignalsHeld held;
  if (reserveSlot(path) == nullptr) return false;
  pendingCount = pendingCount + 1;
  return true;
}

void forgetPending() { pendingCount = 0; }

void removePending() {
  SignalsHeld held;
  removeListed();
  pendingCount = 0;
}

void installOutputCleanup() {
  struct sigaction action {};
  action.sa_handler = removePendingAndReraise;
  sigemptyset(&action.sa_mask);
  for (int s : cleanupSignals) {
    struct sigaction previous {};
    installUnlessIgnored(s, action, previous);
  }
}

}  // namespace placings::contest

/*
 * Loops over partial writes, and installs signal actions only after querying the current one.
 */
#include "common/posix.h"

#include <unistd.h>

#include <cerrno>

namespace placings {

std::size_t writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      // A write that returns 0 sets no errno, and retrying it could loop forever.
      if (wrote == 0) errno = EIO;
      break;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return done;
}

bool installUnlessIgnored(int signal, const struct sigaction& action, struct sigaction& previous) {
  // The null action only queries, so previous is filled even for an ignored signal.
  if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return false;
  return sigaction(signal, &action, nullptr) == 0;
}

}  // namespace placings

// The system calls both programs make the same way.
#pragma once

#include <csignal>
#include <cstddef>
#include <string_view>

namespace placings {

// Writes the bytes to fd, again after a signal cuts a write short, until all
// are written or a write fails. Returns how many were written; when fewer
// than all, errno tells why (EIO for a write that took nothing, EAGAIN for a
// non-blocking descriptor that is full). Async-signal-safe.
std::size_t writeAll(int fd, std::string_view bytes);

// Installs the action for the signal unless the signal is ignored: a signal
// that whoever started the program chose to ignore (nohup, a shell's
// background job) stays ignored. previous receives the action in place
// before. Whether the action was installed.
bool installUnlessIgnored(int signal, const struct sigaction& action, struct sigaction& previous);

}  // namespace placings

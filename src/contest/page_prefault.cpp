#include "contest/page_prefault.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <system_error>

namespace placings::contest {

namespace {

constexpr std::uintptr_t pageSize = 4096;
// Below this, a thread costs more than the faults it saves.
constexpr std::uintptr_t smallest = std::uintptr_t{1} << 20;
// Made ready a slice at a time from the start, so that the filling, which
// starts there too, finds the first pages ready soon.
constexpr std::uintptr_t slice = std::uintptr_t{256} << 10;

}  // namespace

PagePrefault::PagePrefault(const void* data, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + pageSize - 1) & ~(pageSize - 1);
  const std::uintptr_t end = (start + bytes) & ~(pageSize - 1);
  if (end <= first || end - first < smallest) return;
  try {
    thread_ = std::thread([first, end] {
      for (std::uintptr_t at = first; at < end; at += slice) {
        // Pages are made ready, never written: a failure (a kernel that
        // lacks the call) only leaves them to be faulted in as usual.
        if (madvise(reinterpret_cast<void*>(at), std::min(slice, end - at), MADV_POPULATE_WRITE) != 0) return;
      }
    });
  } catch (const std::system_error&) {
    // No thread to spare: the pages are faulted in as they are written.
  }
#else
  (void)data;
  (void)bytes;
#endif
}

PagePrefault::~PagePrefault() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace placings::contest

// The first write to each 4 KiB page of a fresh buffer costs a page fault,
// a few microseconds each and more in a virtual machine: for the tens of
// megabytes that a large contest fills once, as much as the parsing. A
// large buffer about to be filled has its pages made ready meanwhile by a
// thread of its own, which the filling then finds ready (Linux's
// MADV_POPULATE_WRITE; elsewhere, or on a kernel without it, each page is
// faulted in when first written, as usual).
#pragma once

#include <cstddef>
#include <thread>

namespace placings::contest {

class PagePrefault {
 public:
  // Starts on the buffer's whole pages, when there are enough of them to
  // be worth a thread.
  PagePrefault(const void* data, std::size_t bytes);
  // Waits for the thread: the buffer must outlive the prefault.
  ~PagePrefault();
  PagePrefault(const PagePrefault&) = delete;
  PagePrefault& operator=(const PagePrefault&) = delete;

 private:
  std::thread thread_;
};

}  // namespace placings::contest

// A folder of a test's own under /tmp, made when the test's fixture is made
// and removed with all it holds when the fixture goes.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace placings::testing {

class ScratchFolder {
 public:
  // /tmp/NAME-XXXXXX, the Xs made unique.
  explicit ScratchFolder(std::string_view name) : path_("/tmp/" + std::string(name) + "-XXXXXX") {
    if (mkdtemp(path_.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace placings::testing

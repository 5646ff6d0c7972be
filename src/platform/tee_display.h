// Two displays that show the same screen: the one drawn at the terminal,
// whose width the console takes, and the transcript written beside it.
#pragma once

#include "platform/platform.h"

namespace placings {

class TeeDisplay final : public Display {
 public:
  TeeDisplay(Display& screen, Display& transcript) : screen_(screen), transcript_(transcript) {}

  int width() const override { return screen_.width(); }
  void open(const Screen& screen) override {
    screen_.open(screen);
    transcript_.open(screen);
  }
  void scrollUp() override {
    screen_.scrollUp();
    transcript_.scrollUp();
  }
  void clear() override {
    screen_.clear();
    transcript_.clear();
  }
  void present(int cursorRow, int cursorColumn, bool cursorVisible) override {
    screen_.present(cursorRow, cursorColumn, cursorVisible);
    transcript_.present(cursorRow, cursorColumn, cursorVisible);
  }
  void close(int cursorRow, int cursorColumn) override {
    screen_.close(cursorRow, cursorColumn);
    transcript_.close(cursorRow, cursorColumn);
  }

 private:
  Display& screen_;
  Display& transcript_;
};

}  // namespace placings

// What a probe run should show: the same script and keys run through the fake
// platform, and the comparison of that screen with the emulated one.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/fake_platform.h"
#include "terminal/pty_terminal.h"

namespace placings::testing {

// The probe's path and a script as its command line.
std::vector<std::string> probeCommand(const std::vector<std::string>& script);

// The fake platform after the script has run with these keys and waited for
// one more: its display shows the screen, its last cursor the cursor.
std::unique_ptr<FakePlatform> modelRun(const std::vector<std::string>& script, const std::vector<Key>& keys,
                                       int width = maxScreenWidth);
// Keys as FakeKeyboard::type gives them ('\r' Enter, '\b' Backspace, ESC Esc).
std::vector<Key> typed(std::string_view text);

// Waits until the emulated screen shows the model: its rows in the top-left
// corner, blanks everywhere else, the cursor where the model's is and shown.
::testing::AssertionResult showsModel(PtyTerminal& terminal, const FakePlatform& model);

}  // namespace placings::testing

// The keys real terminals send, typed into the pseudo-terminal, edit the
// entry exactly as the keyboard's own keys do through the fake platform;
// the terminal's erase character is Backspace only as a control code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pc_keys.h"
#include "terminal/probe_model.h"
#include "terminal/pty_terminal.h"

namespace placings::testing {
namespace {

struct Step {
  const char* what;
  std::string bytes;      // what the terminal sends
  std::vector<Key> keys;  // the keys they stand for
};

TEST(TerminalKeys, RealKeySequencesEditLikeTheKeysTheyStandFor) {
  const std::vector<std::string> script{"clear", "text:Une ligne avant", "line", "entries:Nom"};
  const Key a = keys::printable('a');
  const std::vector<Step> steps{
      {"letters", "abc", {a, keys::printable('b'), keys::printable('c')}},
      {"DEL 127 is Backspace", "\x7f", {keys::backspace}},
      {"ESC [ D is the Left arrow", "\x1b[D", {keys::leftArrow}},
      // Each ignored key is followed by a letter: the letter shows once the
      // ignored bytes have been read, and nothing of them shows beside it.
      {"a UTF-8 e acute is ignored", "\xc3\xa9", {}},
      {"then z", "z", {keys::printable('z')}},
      {"F5 is ignored", "\x1b[15~", {keys::f5}},
      {"then y", "y", {keys::printable('y')}},
      {"ESC O D is the Left arrow too", "\x1bOD", {keys::leftArrow}},
      {"a lone ESC is Esc", "\x1b", {keys::escape}},
      {"Backspace on an empty line", "\x7f", {keys::backspace}},
      {"Left on an empty line", "\x1b[D", {keys::leftArrow}},
      {"a new entry", "ok\r", {keys::printable('o'), keys::printable('k'), keys::enter}},
      {"CR LF is one Enter", "p\r\n", {keys::printable('p'), keys::enter}},
  };

  PtyTerminal terminal(probeCommand(script));
  ASSERT_TRUE(showsModel(terminal, *modelRun(script, {})));
  std::vector<Key> pressed;
  for (const Step& step : steps) {
    terminal.type(step.bytes);
    pressed.insert(pressed.end(), step.keys.begin(), step.keys.end());
    ASSERT_TRUE(showsModel(terminal, *modelRun(script, pressed))) << "after " << step.what;
  }
  EXPECT_EQ(terminal.rowText(3).substr(0, 5), "[ok] ");
  EXPECT_EQ(terminal.rowText(5).substr(0, 4), "[p] ");
}

TEST(TerminalKeys, APrintableEraseCharacterIsTypedText) {
  // The terminal set as `stty erase '#'` would: '#' is an identifier like
  // any other, and DEL still erases.
  const std::vector<std::string> script{"entries:Nom"};
  PtyTerminal terminal(probeCommand(script), {.eraseCharacter = '#'});
  ASSERT_TRUE(showsModel(terminal, *modelRun(script, {})));
  terminal.type("#a#b\x7f\r");
  ASSERT_TRUE(showsModel(terminal, *modelRun(script, typed("#a#b\b\r"))));
  EXPECT_EQ(terminal.rowText(2).substr(0, 6), "[#a#] ");
}

}  // namespace
}  // namespace placings::testing

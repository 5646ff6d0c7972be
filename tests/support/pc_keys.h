// PC keys that no code of the program makes or acts on, for the tests that
// press them and find them ignored.
#pragma once

#include "platform/platform.h"

namespace placings::keys {

inline constexpr Key tab{9, 15};
inline constexpr Key rightArrow{0, 77};
inline constexpr Key upArrow{0, 72};
inline constexpr Key downArrow{0, 80};
inline constexpr Key home{0, 71};
inline constexpr Key end{0, 79};
inline constexpr Key insert{0, 82};
inline constexpr Key del{0, 83};
inline constexpr Key f1{0, 59};  // F1..F10 are key codes 59..68
inline constexpr Key f5{0, 63};

}  // namespace placings::keys

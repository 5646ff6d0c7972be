// The check that a call ends with one of the program's fatal errors.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "record/fatal_error.h"

namespace placings::testing {

// Expects call to throw FatalError with this error number and place.
inline void expectFatalError(const std::function<void()>& call, ErrorNumber errorNumber, ErrorPlace place) {
  try {
    call();
    ADD_FAILURE() << "no fatal error: expected error " << static_cast<int>(errorNumber) << " at "
                  << static_cast<int>(place);
  } catch (const FatalError& error) {
    EXPECT_EQ(static_cast<int>(error.errorNumber), static_cast<int>(errorNumber));
    EXPECT_EQ(static_cast<int>(error.place), static_cast<int>(place));
  }
}

}  // namespace placings::testing

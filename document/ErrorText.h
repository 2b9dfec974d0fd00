#pragma once
// Short words for the run-time error number of a failed file, device or printer operation, for
// the message boxes of every file and print path. A number without words gives the empty text;
// the caller then builds its own message from its words and the number.
#include <cstdint>
#include <string>

#include "platform/RuntimeError.h"

namespace gmh {

std::string ErrorText(int32_t errorNumber);

// The words for a caught failure: its number's words, followed on a line of their own by the
// failure's own account where that tells more than the number (the reason a printer gave for
// not taking a job). Empty when the number has no words, as above.
std::string ErrorText(const RuntimeError& failure);

} // namespace gmh

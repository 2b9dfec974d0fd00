#pragma once
// Short words for the run-time error number of a failed file, device or printer operation, for
// the message boxes of every file and print path. A number without words gives the empty text;
// the caller then builds its own message from its words and the number.
#include <cstdint>
#include <string>

namespace gmh {

std::string ErrorText(int32_t errorNumber);

} // namespace gmh

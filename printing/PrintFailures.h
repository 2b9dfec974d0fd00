#pragma once
// How the print paths report a failure they catch: the error's short text under the given
// title, or, for an error without one, the message followed by the error number under
// "Print Chart".
#include <exception>

namespace gmh::printing {

void ReportFailure(int number, const char* titleWithText, const char* message);

// The run-time error number of a caught failure (7 out of memory, 5 anything unknown).
int FailureNumber(std::exception_ptr failure);

} // namespace gmh::printing

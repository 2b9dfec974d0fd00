#pragma once
// How the print paths report a failure they catch: the error's short text (with the reason a
// printer gave for not taking a job) under the given title, or, for an error without one, the
// message followed by the error number under "Print Chart".
#include <exception>

namespace gmh::printing {

void ReportFailure(std::exception_ptr failure, const char* titleWithText, const char* message);

} // namespace gmh::printing

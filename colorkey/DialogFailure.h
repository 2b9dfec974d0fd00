#pragma once
// How the color-key dialogs report a failure that ends a step: the old run-time error it stands
// for, and the short load-failure message that most of them show.
#include <exception>
#include <string>

#include "platform/RuntimeError.h"

namespace gmh::colorkey {

// The number, description and source of whatever ended a step: a RuntimeError as it is, running
// out of memory as error 7, anything else (a bad index) as error 9.
RuntimeError AsRuntimeError(const std::exception& e);

// "An unexpected error has occurred:" and the error's number (a leading blank when it is not
// negative), titled `title`, OK only.
void ReportUnexpectedError(const std::exception& e, const std::string& title);

} // namespace gmh::colorkey

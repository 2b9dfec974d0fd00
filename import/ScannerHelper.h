#pragma once
// Runs the scanner helper (import/scanhelper/) and waits for its answer, never on SANE itself.
//
// While it waits, the windows keep painting, and after a moment a modal "Waiting for the
// scanner..." box offers Cancel. The wait ends with the helper's answer, when the user cancels,
// when the helper ends without an answer, or when it has said nothing for the silence limit: a
// backend call that does not return. The helper has then done all the program needs; it gets a
// moment to cancel and close the device and end SANE, and is killed if it has not ended by then.
#include <QStringList>
#include <chrono>

#include "import/ScanWire.h"

namespace gmh::imports {

// NotStarted: the helper program is missing or cannot be run (ScannerHelperProgram names it).
enum class HelperEnd { Answered, Silent, Cancelled, Failed, NotStarted };

// Runs the helper with `arguments` after the program's process id, which the helper takes as its
// parent's, to end with the program; `reply` holds what it answered when the end is Answered.
HelperEnd RunScannerHelper(const QStringList& arguments, ReplyReader& reply);

// The helper program: libexec/gmhome/gmhome-scan under the folder above the program's own, which
// is the same in the build tree (app/, tests/) and under an installed prefix (bin/). Tests name
// another with a FlagScope.
QString& ScannerHelperProgram();

// How long the helper may stay silent before the scanner counts as not responding (a lamp that
// warms up or a scanner that calibrates stays silent for up to a minute). Tests shorten it with a
// FlagScope.
std::chrono::milliseconds& ScannerSilenceLimit();

} // namespace gmh::imports

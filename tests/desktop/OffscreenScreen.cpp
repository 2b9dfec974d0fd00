// This suite runs on one offscreen screen of 1600 x 1000 pixels, the size of a common laptop
// display, so that where windows open is checked against a screen a user has. Set before the
// test main makes the application (the main keeps a platform that is already chosen).
#include <cstdlib>
#include <string>

namespace {

const bool screenChosen = [] {
    const std::string platform = "offscreen:configfile=" GMH_SOURCE_DIR "/tests/desktop/screen-1600x1000.json";
    return setenv("QT_QPA_PLATFORM", platform.c_str(), 1) == 0;
}();

} // namespace

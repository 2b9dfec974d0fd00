#pragma once
// Whether the Shift key is held at this moment (not as part of an input event): at start-up it
// skips the stored settings. The user interface installs the keyboard's answer with a
// ShiftKeyScope; tests install a FixedShiftKey. With nothing installed Shift counts as not held.
#include "platform/Installable.h"

namespace gmh {

class ShiftKey {
public:
    virtual ~ShiftKey() = default;
    virtual bool held() = 0;
};

using ShiftKeyScope = InstallScope<ShiftKey>;

// The installed answer; false when none is installed.
bool ShiftKeyHeld();

class FixedShiftKey : public ShiftKey {
public:
    explicit FixedShiftKey(bool isHeld) : held_(isHeld) {}
    bool held() override { return held_; }

private:
    bool held_;
};

} // namespace gmh

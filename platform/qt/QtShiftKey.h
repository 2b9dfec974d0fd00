#pragma once
// The keyboard's Shift state, asked of the window system at the moment of the call.
#include "platform/ShiftKey.h"

namespace gmh::qt {

class QtShiftKey : public ShiftKey {
public:
    bool held() override;
};

} // namespace gmh::qt

#pragma once
// Message and input boxes shown with Qt, modal and centred over the active window.
#include "platform/Prompt.h"

namespace gmh::qt {

class QtPrompt : public Prompt {
public:
    MsgResult message(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title,
                      int defaultButton) override;
    std::optional<std::string> input(const std::string& promptText, const std::string& title,
                                     const std::string& defaultText) override;
};

} // namespace gmh::qt

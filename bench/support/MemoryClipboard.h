#pragma once
// A clipboard held in memory for the benchmarks: installs itself while it lives.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Clipboard.h"

namespace gmh::bench {

class MemoryClipboard : public Clipboard {
public:
    ClipboardContent content() const override { return ClassifyClipboardText(text_); }
    std::optional<std::string> blockText() const override { return text_; }
    bool setBlockText(std::string_view bytes) override
    {
        text_ = bytes;
        return true;
    }

private:
    std::string text_;
    ClipboardScope scope_{*this};
};

} // namespace gmh::bench

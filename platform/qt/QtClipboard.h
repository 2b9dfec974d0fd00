#pragma once
// The system clipboard through QClipboard. What it holds is read once each time the clipboard
// changes (QClipboard::dataChanged) and kept, because the tool states ask at every mouse press
// and fetching the data can mean a round trip to the program that owns it.
#include <QObject>

#include "platform/Clipboard.h"

class QClipboard;
class QMimeData;

namespace gmh::qt {

// The type under which a block of chart travels as raw bytes, beside its text form.
inline constexpr const char* kBlockMimeType = "application/x-gmhome-block";

class QtClipboard : public QObject, public Clipboard {
    Q_OBJECT
public:
    // The application's clipboard; the application must exist.
    QtClipboard();
    ClipboardContent content() const override { return content_; }
    std::optional<std::string> blockText() const override;
    bool setBlockText(std::string_view bytes) override;

    // What these data hold, as the clipboard would report it (null holds no text).
    static ClipboardContent classify(const QMimeData* data);

private:
    void update();

    QClipboard* clipboard_;
    ClipboardContent content_ = ClipboardContent::NoText;
};

} // namespace gmh::qt

#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace gmh::qt {

QtClipboard::QtClipboard() : clipboard_(QGuiApplication::clipboard())
{
    connect(clipboard_, &QClipboard::dataChanged, this, &QtClipboard::update);
    update();
}

void QtClipboard::update()
{
    content_ = classify(clipboard_->mimeData(QClipboard::Clipboard));
}

ClipboardContent QtClipboard::classify(const QMimeData* data)
{
    if (!data)
        return ClipboardContent::NoText;
    if (data->hasFormat(QString::fromLatin1(kBlockMimeType)))
        return ClipboardContent::Block;
    if (!data->hasText())
        return ClipboardContent::NoText;
    // The tags are plain ASCII; only the first characters decide.
    return ClassifyClipboardText(data->text().left(16).toLatin1().toStdString());
}

} // namespace gmh::qt

/*
 * Keeps a ready answer on what the system clipboard holds and carries blocks of chart to and from
 * it. The constructor and each dataChanged signal run update, which stores the verdict of classify
 * in content_. blockText goes back to the clipboard for the whole bytes and prefers the program's
 * own type to plain text, the same preference classify has, so the two judge the same data.
 */
#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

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

std::optional<std::string> QtClipboard::blockText() const
{
    const QMimeData* data = clipboard_->mimeData(QClipboard::Clipboard);
    if (!data)
        return std::nullopt;
    const QString type = QString::fromLatin1(kBlockMimeType);
    if (data->hasFormat(type)) {
        const QByteArray bytes = data->data(type);
        return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    if (!data->hasText())
        return std::nullopt;
    const QString text = data->text();
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        // One character above 0xFF, such as the euro sign (U+20AC), rejects the whole text,
        // because each character must give back exactly one byte of the block.
        if (c.unicode() > 0xFF)
            return std::nullopt;
        bytes.push_back(static_cast<char>(c.unicode()));
    }
    return bytes;
}

bool QtClipboard::setBlockText(std::string_view bytes)
{
    auto data = std::make_unique<QMimeData>();
    const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
    data->setData(QString::fromLatin1(kBlockMimeType), raw);
    data->setText(QString::fromLatin1(raw));
    // The clipboard takes ownership of the data, hence the release.
    clipboard_->setMimeData(data.release(), QClipboard::Clipboard);
    // Run here as well as on the signal, so that the result below is judged on the new content.
    update();
    return content_ != ClipboardContent::NoText;
}

ClipboardContent QtClipboard::classify(const QMimeData* data)
{
    if (!data)
        return ClipboardContent::NoText;
    // Judged on what the paste will read: the program's own type where it is there. The tags are
    // plain ASCII; only the first characters decide.
    const QString type = QString::fromLatin1(kBlockMimeType);
    if (data->hasFormat(type))
        return ClassifyClipboardText(data->data(type).left(16).toStdString());
    if (!data->hasText())
        return ClipboardContent::NoText;
    return ClassifyClipboardText(data->text().left(16).toLatin1().toStdString());
}

} // namespace gmh::qt

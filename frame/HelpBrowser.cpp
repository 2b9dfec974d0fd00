#include "frame/HelpBrowser.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPixmap>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextObjectInterface>
#include <cstdint>
#include <vector>

#include "frame/HelpWindow.h"
#include "platform/FileIO.h"

namespace gmh::frame {

namespace {

// The bytes of the local file `address` names, read within the bound; empty when it names
// anything else or the file is refused.
QByteArray readBounded(const QUrl& address)
{
    if (!address.isLocalFile())
        return {};
    try {
        const std::vector<uint8_t> bytes = ReadWholeFile(address.toLocalFile().toStdString(), kMaxHelpPageBytes);
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    } catch (const RuntimeError&) {
        return {};
    }
}

// Draws a page's pictures from what the browser read for them and from nothing else. Qt's own
// drawer, given no picture, loads one from the picture's name itself (whole, and a pipe's open
// waits for a writer) and shows an icon in its place; and the document keeps what was read by
// address alone, so that a picture at a style sheet's address is given the style sheet's bytes.
// A picture that cannot be shown shows nothing, and takes no room unless the page gives its size.
class HelpPictures : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    using QObject::QObject;

    QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) override
    {
        const QTextImageFormat image = format.toImageFormat();
        const QSizeF natural = pictureOf(doc, image).deviceIndependentSize();
        const bool hasWidth = image.hasProperty(QTextFormat::ImageWidth);
        const bool hasHeight = image.hasProperty(QTextFormat::ImageHeight);
        QSizeF size(hasWidth ? image.width() : natural.width(), hasHeight ? image.height() : natural.height());
        // One side given: the other keeps the picture's proportions.
        if (hasWidth != hasHeight && !natural.isEmpty()) {
            if (hasWidth)
                size.setHeight(image.width() * natural.height() / natural.width());
            else
                size.setWidth(image.height() * natural.width() / natural.height());
        }
        return size;
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int, const QTextFormat& format) override
    {
        const QPixmap picture = pictureOf(doc, format.toImageFormat());
        if (!picture.isNull())
            painter->drawPixmap(rect, picture, QRectF(picture.rect()));
    }

private:
    static QPixmap pictureOf(QTextDocument* doc, const QTextImageFormat& format)
    {
        const QVariant data = doc->resource(QTextDocument::ImageResource, QUrl(format.name()));
        QPixmap picture;
        if (data.userType() == QMetaType::QByteArray)
            picture.loadFromData(data.toByteArray());
        else if (data.userType() == QMetaType::QPixmap || data.userType() == QMetaType::QImage)
            picture = qvariant_cast<QPixmap>(data);
        return picture;
    }
};

} // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    document()->documentLayout()->registerHandler(QTextFormat::ImageObject, new HelpPictures(this));
}

void HelpBrowser::setMissingPageText(const QString& text)
{
    missingPageText_ = text;
}

bool HelpBrowser::showsMissingPage() const
{
    return showsMissingPage_;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    // Never a null answer, also for a file refused: given none, Qt reads the file itself, whole.
    QByteArray bytes = readBounded(source().resolved(name));
    if (type != QTextDocument::HtmlResource && type != QTextDocument::MarkdownResource)
        return bytes;
    // A page is asked for only to be shown at once. Given nothing, the browser would show an
    // empty pane; given text, it records the address in its history like any page.
    showsMissingPage_ = bytes.isEmpty();
    if (showsMissingPage_)
        return Qt::convertFromPlainText(missingPageText_, Qt::WhiteSpaceNormal);
    return bytes;
}

} // namespace gmh::frame

#include "HelpBrowser.moc"

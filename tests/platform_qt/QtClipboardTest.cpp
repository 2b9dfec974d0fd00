#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "platform/qt/QtClipboard.h"

using gmh::ClipboardContent;
using gmh::qt::QtClipboard;

namespace {

void setClipboard(QMimeData* data)
{
    QGuiApplication::clipboard()->setMimeData(data);
}

QMimeData* textData(const QString& text)
{
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

} // namespace

TEST(QtClipboard, FollowsTheClipboardAsItChanges)
{
    QGuiApplication::clipboard()->clear();
    QtClipboard clipboard;
    gmh::ClipboardScope scope(clipboard);
    EXPECT_EQ(gmh::CurrentClipboardContent(), ClipboardContent::NoText);

    setClipboard(textData(QStringLiteral("GMHOME5.0   2   1")));
    EXPECT_EQ(clipboard.content(), ClipboardContent::Block);

    setClipboard(textData(QStringLiteral("some words")));
    EXPECT_EQ(clipboard.content(), ClipboardContent::OtherText);

    auto* picture = new QMimeData;
    picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
    setClipboard(picture);
    EXPECT_EQ(clipboard.content(), ClipboardContent::NoText);

    auto* raw = new QMimeData;
    raw->setData(QString::fromLatin1(gmh::qt::kBlockMimeType), QByteArray("\x01\x02", 2));
    setClipboard(raw);
    EXPECT_EQ(clipboard.content(), ClipboardContent::Block);
}

TEST(QtClipboard, ReadsWhatIsThereWhenMade)
{
    setClipboard(textData(QStringLiteral("GMHOME5,0 sparse")));
    QtClipboard clipboard;
    EXPECT_EQ(clipboard.content(), ClipboardContent::Block);
}

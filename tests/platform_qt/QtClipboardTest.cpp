/*
 * Puts data on the application's one clipboard and checks how QtClipboard sorts it into block,
 * other text or no text, and which bytes it gives back as a block. The clipboard outlives each
 * test, so every test sets or clears it before its first check. It needs a running
 * QGuiApplication.
 */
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
    // The clipboard takes ownership of the data, so callers pass a fresh object from new each time
    // and neither delete nor reuse it.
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
    // The length 11 is the nine characters of the tag and the two control bytes after it. No text
    // form is set, so the answer rests on the program's own type alone.
    raw->setData(QString::fromLatin1(gmh::qt::kBlockMimeType), QByteArray("GMHOME5,0\x01\x02", 11));
    setClipboard(raw);
    EXPECT_EQ(clipboard.content(), ClipboardContent::Block);
}

// The program's own type makes a block only when its bytes begin with a tag: the paste reads
// them first, so a text form beside them with the right tag does not count.
TEST(QtClipboard, TakesItsOwnTypeAsABlockOnlyUnderABlockTag)
{
    const struct {
        QByteArray bytes;
        ClipboardContent expected;
    } cases[] = {
        {"GMHOME5.000020001", ClipboardContent::Block},
        {"GMHOME5:000020001", ClipboardContent::Block},
        {"GMHOME4.000020001", ClipboardContent::OtherText},
        {"GMHOME5;000020001", ClipboardContent::OtherText},
        {"gmhome5.000020001", ClipboardContent::OtherText},
        {QByteArray("\x01\x02", 2), ClipboardContent::OtherText},
    };
    // One object lives through all the cases, so each answer must replace the one before it.
    QtClipboard clipboard;
    for (const auto& c : cases) {
        auto* data = new QMimeData;
        data->setData(QString::fromLatin1(gmh::qt::kBlockMimeType), c.bytes);
        data->setText(QStringLiteral("GMHOME5.000020001"));
        setClipboard(data);
        EXPECT_EQ(clipboard.content(), c.expected) << c.bytes.toStdString();
    }
}

TEST(QtClipboard, ReadsWhatIsThereWhenMade)
{
    // The text is set before the object is made, so no later change can tell it: the constructor
    // has to lead to the right answer by itself.
    setClipboard(textData(QStringLiteral("GMHOME5,0 sparse")));
    QtClipboard clipboard;
    EXPECT_EQ(clipboard.content(), ClipboardContent::Block);
}

namespace {

std::string everyByte()
{
    std::string bytes;
    // Zero is left out; the values 128 to 255 in this order are not valid UTF-8, so a conversion
    // through UTF-8 would lose them.
    for (int v = 1; v <= 255; ++v)
        bytes.push_back(static_cast<char>(v));
    return "GMHOME5.0" + bytes;
}

} // namespace

TEST(QtClipboard, GivesBackEveryByteOfABlockTextUnderItsOwnTypeAndAsText)
{
    QtClipboard clipboard;
    const std::string bytes = everyByte();
    ASSERT_TRUE(clipboard.setBlockText(bytes));
    EXPECT_EQ(clipboard.content(), ClipboardContent::Block);
    EXPECT_EQ(clipboard.blockText(), bytes);

    // Another program that keeps only the text gives the same bytes back.
    const QString text = QGuiApplication::clipboard()->mimeData()->text();
    // This replaces the data setBlockText left, so the program's own type is gone and the bytes
    // must be rebuilt from the text.
    setClipboard(textData(text));
    EXPECT_EQ(clipboard.blockText(), bytes);
}

TEST(QtClipboard, TakesNoTextWithCharactersAboveU00FFAsABlock)
{
    QtClipboard clipboard;
    // The tag is right, so only the last character can cause the refusal; cut to its low byte,
    // U+0101 would pass for byte 1.
    setClipboard(textData(QStringLiteral("GMHOME5.000010001\u0101")));
    EXPECT_EQ(clipboard.blockText(), std::nullopt);
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(clipboard.blockText(), std::nullopt);
}

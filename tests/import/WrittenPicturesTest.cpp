// Pictures other programs wrote (tests/import/pictures/), opened from a file and pasted as their
// bytes, each as the picture it holds, every pixel of it, on both routes alike:
// - 1-bit interlaced PNGs, of a pattern whose black pixels are those where x / 3 + y / 5 is odd:
//   one-bit-interlaced-64.png by ImageMagick (`convert pattern.pbm -interlace PNG -define
//   png:bit-depth=1 -define png:color-type=0`), one-bit-interlaced-100x70.png by netpbm
//   (`pnmtopng -interlace`), whose rows end inside a byte.
//
// The test `import_pictures_under_memcheck` runs this suite under valgrind's memcheck as well,
// where a pixel a reader leaves unwritten, and that reaches the picture, is an error.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <cctype>
#include <ostream>
#include <string>

#include "import/IndexedImage.h"
#include "import/PictureSources.h"
#include "platform/Prompt.h"

using namespace gmh;
using namespace gmh::imports;

namespace {

enum class Content { OneBitPattern };

struct Written {
    const char* file;  // in tests/import/pictures/
    const char* type;  // the image type another program offers its bytes under
    Content content;
    int width, height;
};

void PrintTo(const Written& w, std::ostream* out) { *out << w.file; }

std::string Fixture(const char* file) { return GMH_SOURCE_DIR "/tests/import/pictures/" + std::string(file); }

IndexedImage Opened(const std::string& path)
{
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    IndexedImage picture;
    EXPECT_TRUE(OpenPictureFile(path, picture)) << prompt.lastText();
    return picture;
}

class WrittenPictures : public ::testing::TestWithParam<Written> {};

} // namespace

TEST_P(WrittenPictures, OpenAndPasteAsThePictureTheyHold)
{
    const Written& w = GetParam();
    const IndexedImage opened = Opened(Fixture(w.file));
    ASSERT_EQ(opened.width(), w.width);
    ASSERT_EQ(opened.height(), w.height);
    for (int y = 0; y < w.height; ++y)
        for (int x = 0; x < w.width; ++x) {
            const bool black = (x / 3 + y / 5) % 2 != 0;
            ASSERT_EQ(opened.pixel(x, y), black ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) << x << ", " << y;
        }

    QFile file(QString::fromStdString(Fixture(w.file)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    auto* offered = new QMimeData;  // the clipboard takes it
    offered->setData(w.type, file.readAll());
    QGuiApplication::clipboard()->setMimeData(offered);
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    IndexedImage pasted;
    PictureInfo info;
    ASSERT_TRUE(PasteClipboardPicture(pasted, info)) << prompt.lastText();
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(info.width, w.width);
    EXPECT_EQ(info.height, w.height);
    EXPECT_TRUE(pasted.toRgb() == opened.toRgb());
}

INSTANTIATE_TEST_SUITE_P(
    Files, WrittenPictures,
    ::testing::Values(Written{"one-bit-interlaced-64.png", "image/png", Content::OneBitPattern, 64, 64},
                      Written{"one-bit-interlaced-100x70.png", "image/png", Content::OneBitPattern, 100, 70}),
    [](const auto& info) {
        std::string name;
        for (const char* c = info.param.file; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });

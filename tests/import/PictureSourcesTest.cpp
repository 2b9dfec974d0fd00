// Picture files read against files laid out byte by byte: a JPEG whose header fails is refused;
// a BMP stored top row first reads as the picture it is.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>

#include "PictureBytes.h"
#include "import/IndexedImage.h"
#include "import/PictureSources.h"
#include "platform/Prompt.h"
#include "support/TempDir.h"

using namespace gmh;
using namespace gmh::imports;
using namespace gmh::test;

namespace {

constexpr const char* kOpenError = "Open error; type of requested file may not be a supported file type";

std::string Write(const TempDir& dir, const std::string& name, const std::string& bytes)
{
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return (dir / name).string();
}

} // namespace

// A negative height stores the top row first: the picture is its size the right way up, with the
// bits of its pixels, and its rows still bound what it may declare.
TEST(PictureSources, ABmpStoredTopRowFirstReadsAsThePictureItIs)
{
    TempDir dir;
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    const std::string rows = Row24(5, 255, 0, 0) + Row24(5, 0, 255, 0) + Row24(5, 0, 0, 255);
    const std::string path = Write(dir, "top-down.bmp", InfoHeaderBmp(5, -3, 24, "", rows));
    PictureInfo info;
    ASSERT_TRUE(ReadPictureInfo(path, info));
    EXPECT_EQ(info.width, 5);
    EXPECT_EQ(info.height, 3);
    EXPECT_EQ(info.bitsPerPixel, 24);
    IndexedImage picture;
    ASSERT_TRUE(OpenPictureFile(path, picture));
    ASSERT_EQ(picture.height(), 3);
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(4, 2), qRgb(0, 0, 255));

    EXPECT_FALSE(OpenPictureFile(Write(dir, "tall.bmp", InfoHeaderBmp(5, -3000, 24, "", rows)), picture));
    EXPECT_EQ(prompt.lastText(), kOpenError);
    EXPECT_EQ(picture.height(), 3);
}

// A Huffman table whose counts add up to more codes than a table holds: the JPEG reader fails on
// the header, and nothing it would have said of the picture is asked.
TEST(PictureSources, AJpegWhoseHeaderFailsIsRefused)
{
    TempDir dir;
    ScriptedPrompt prompt;
    PromptScope scope(prompt);
    std::string bytes = "\xFF\xD8\xFF\xC4";
    bytes += {'\x00', '\x13', '\x00'};  // the segment's length, then table 0
    bytes += std::string(16, '\xFF') + "\xFF\xD9";
    const std::string path = Write(dir, "damaged.jpg", bytes);
    PictureInfo info{7, 8, 24};
    EXPECT_FALSE(ReadPictureInfo(path, info));
    EXPECT_EQ(info.width, 7);
    IndexedImage picture;
    EXPECT_FALSE(OpenPictureFile(path, picture));
    EXPECT_EQ(prompt.lastText(), kOpenError);
    EXPECT_TRUE(picture.isNull());
}

#pragma once
// A painted picture held pixel for pixel against one kept in the repository under
// tests/golden/<folder>/. The text in the pictures comes from the fonts scripts/packages.txt
// installs, so they are the same on every machine built from the same Debian image.
//
// After a change that is meant to alter a picture, write the pictures anew and LOOK at them before
// committing:
//   GMH_WRITE_GOLDEN=1 ./build/tests/test_<folder> --gtest_filter='<the tests>'
// A failing comparison leaves the picture it got, and a map of the differing pixels in red, under
// build/pictures/golden/<folder>/.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdlib>

namespace gmh::test {

inline QString GoldenFolder(const QString& folder)
{
    return QStringLiteral(GMH_SOURCE_DIR "/tests/golden/") + folder;
}

// The differing pixels in red over a faded copy of the expected picture; their count.
inline int GoldenDifferenceMap(const QImage& expected, const QImage& got, QImage& map)
{
    map = expected.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x) {
            const QRgb e = expected.pixel(x, y);
            if (e != got.pixel(x, y)) {
                map.setPixel(x, y, qRgb(255, 0, 0));
                ++n;
            } else {
                map.setPixel(x, y, qRgb(128 + qRed(e) / 2, 128 + qGreen(e) / 2, 128 + qBlue(e) / 2));
            }
        }
    return n;
}

// Compares `picture` with tests/golden/<folder>/<name>; with GMH_WRITE_GOLDEN set it writes the
// kept picture instead and skips the test.
inline void ExpectGoldenPicture(const QImage& picture, const QString& folder, const QString& name)
{
    const QImage got = picture.convertToFormat(QImage::Format_RGB32);
    const QString kept = GoldenFolder(folder) + "/" + name;
    if (std::getenv("GMH_WRITE_GOLDEN")) {
        QDir().mkpath(GoldenFolder(folder));
        ASSERT_TRUE(got.save(kept));
        GTEST_SKIP() << "written " << kept.toStdString();
    }
    const QImage expected = QImage(kept).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "no kept picture " << kept.toStdString();
    ASSERT_EQ(expected.size(), got.size()) << name.toStdString();
    QImage map;
    const int differing = GoldenDifferenceMap(expected, got, map);
    if (differing != 0) {
        const QString out = QStringLiteral(GMH_BINARY_DIR "/pictures/golden/") + folder;
        QDir().mkpath(out);
        got.save(out + "/" + name);
        map.save(out + "/diff-" + name);
    }
    EXPECT_EQ(differing, 0) << "pixels of " << name.toStdString() << " differ; see build/pictures/golden/"
                            << folder.toStdString();
}

} // namespace gmh::test

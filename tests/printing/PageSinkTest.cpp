// A page recorded for the preview and later printed must come out as a page drawn straight onto
// the printer: same place, same size, text included.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "printing/PageSink.h"
#include "support/InkBox.h"
#include "platform/qt/QtCanvas.h"

namespace gmh::test {
namespace {

constexpr int kDpi = 600;

void DrawSample(Canvas& canvas)
{
    FontSpec font;
    font.face = "Arial";
    font.height = -100;
    canvas.setFont(font);
    canvas.setTextColor(MakeRgb(0, 0, 0));
    canvas.drawText(100, 200, "Page 1 of 3");
    canvas.setPen(MakeRgb(0, 0, 0), 3);
    canvas.setNullBrush();
    canvas.drawRectangle(100, 400, 900, 700);
}

// A sheet of paper at 600 dpi, as the printer's pixels are.
QImage Sheet()
{
    QImage image(1200, 900, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(kDpi / 0.0254));
    image.setDotsPerMeterY(qRound(kDpi / 0.0254));
    image.fill(Qt::white);
    return image;
}

TEST(PageSink, ARecordedPagePrintsAtTheSizeItWasDrawn)
{
    QImage direct = Sheet();
    {
        qt::QtCanvas canvas(direct, kDpi);
        DrawSample(canvas);
    }
    auto recorder = printing::MakePicturePages({QPageSize(QPageSize::Letter), kDpi, QPageLayout::Portrait, {}});
    DrawSample(recorder->beginPage());
    recorder->endDocument();
    ASSERT_EQ(recorder->recordedPages(), 1);

    QImage printed = Sheet();
    {
        QPainter painter(&printed);
        printing::DrawRecordedPage(painter, *recorder->recordedPage(0));
    }
    for (auto [top, bottom] : {std::pair{0, 350}, std::pair{350, 900}}) { // the text, the frame
        const QRect want = InkBox(direct, top, bottom);
        const QRect got = InkBox(printed, top, bottom);
        ASSERT_FALSE(want.isEmpty());
        EXPECT_NEAR(got.left(), want.left(), 2);
        EXPECT_NEAR(got.top(), want.top(), 2);
        EXPECT_NEAR(got.width(), want.width(), 3);
        EXPECT_NEAR(got.height(), want.height(), 3);
    }
}

} // namespace
} // namespace gmh::test

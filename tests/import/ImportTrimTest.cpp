// Trimming in the import window: the size rule, screen to picture pixels at a zoom, the answer to
// "Apply this trim to the image?", the inverted marks, and what ends trim mode.
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "ImportWindowFixture.h"

namespace {

// Drives trim mode through the window's own mouse handlers and checks what becomes of the picture.
// File command 5 starts the mode, press and move stretch a band, and release ends the mode and, if
// the band is large enough, asks whether to apply it. Yes crops the working and the displayed
// picture alike, No leaves both whole, and the band is gone either way. The question comes up
// during the release, so a test sets its answer before that.
class ImportTrim : public ImportWindowFixture {
protected:
    // A picture of four colored quarters, opened and zoomed.
    Import2& opened(int zoom = 100, int width = 40, int height = 30)
    {
        open(writePicture(width, height));
        Import2& w = window();
        // The loop only raises the zoom; a view already above the wanted value stays there.
        while (w.DisplayImage->zoom() < zoom)
            w.ZoomIn_Click();
        return w;
    }
    void drag(Import2& w, QPoint from, QPoint to)
    {
        // The mode has to be on before the mouse calls, and the first move places the cross-hair
        // before the button goes down.
        w.FileItem(5);
        w.DisplayImage_MouseMove(from);
        w.DisplayImage_MouseDown(from);
        w.DisplayImage_MouseMove(to);
        w.DisplayImage_MouseUp(to);
    }
};

TEST_F(ImportTrim, BandsAreOfferedFromFivePixelsAndCroppedInPicturePixels)
{
    struct Case {
        const char* what;
        int zoom;
        QSize picture;
        QPoint from, to;
        bool offered;
        QRect crop;  // picture pixels; empty: the picture is left whole
    };
    // Both end pixels belong to the band, so 10 to 15 gives 15 - 10 + 1 = 6 pixels. One side that
    // is too short is enough to drop the band, as with 4 across and 5 down. Ends outside the
    // picture are cut to it: from x = 30 to 80 in a width of 40 leaves columns 30 to 39, and from
    // y = 5 up to -20 leaves rows 0 to 5.
    const Case cases[] = {
        {"5 apart", 100, {40, 30}, {10, 10}, {15, 15}, true, {10, 10, 6, 6}},
        {"4 apart", 100, {40, 30}, {10, 10}, {14, 15}, false, {}},
        {"dragged back", 100, {40, 30}, {15, 15}, {10, 10}, true, {10, 10, 6, 6}},
        {"no move", 100, {40, 30}, {12, 12}, {12, 12}, false, {}},
        {"past the right and top", 100, {40, 30}, {30, 5}, {80, -20}, true, {30, 0, 10, 6}},
        // 101 × 0.5 = 50.5 and 51 × 0.5 = 25.5, each to the even neighbour.
        {"at 200 %", 200, {120, 80}, {0, 0}, {100, 50}, true, {0, 0, 50, 26}},
    };
    for (const Case& c : cases) {
        Import2& w = opened(c.zoom, c.picture.width(), c.picture.height());
        const QImage before = w.WorkingImage.toRgb();
        if (c.offered)
            prompt_.answer(MsgResult::Yes);
        // The record of questions runs on through all the cases, so each case compares with its
        // own starting count.
        const size_t asked = prompt_.asked().size();
        drag(w, c.from, c.to);
        EXPECT_EQ(prompt_.asked().size() > asked, c.offered) << c.what;
        EXPECT_EQ(w.iTrimMode, 0) << c.what;
        EXPECT_FALSE(w.trimBand.exists()) << c.what;
        // The cross-hair may outlast the drag, because the pointer is still over the view.
        EXPECT_TRUE(w.DisplayImage->marks().empty() || w.CrossHair.x() >= 0) << c.what;
        if (c.crop.isEmpty()) {
            EXPECT_EQ(w.WorkingImage.toRgb(), before) << c.what;
            continue;
        }
        EXPECT_EQ(prompt_.asked().back().text, "Apply this trim to the image?");
        EXPECT_EQ(prompt_.asked().back().title, "Import");
        // `before` is in picture pixels, so the same copy serves as the expected result at every
        // zoom.
        EXPECT_EQ(w.WorkingImage.toRgb(), before.copy(c.crop)) << c.what;
        EXPECT_EQ(w.DisplayImage->picture().toRgb(), w.WorkingImage.toRgb()) << c.what;
        EXPECT_EQ(w.iImageWidth, c.crop.width()) << c.what;
        EXPECT_EQ(w.OrigSize->text().toStdString(), "Working Image Width: " + std::to_string(c.crop.width()) +
                                                        " Height: " + std::to_string(c.crop.height()))
            << c.what;
    }
}

TEST_F(ImportTrim, ADeclinedBandShowsTheWholePictureAgain)
{
    Import2& w = opened();
    const QImage before = w.WorkingImage.toRgb();
    prompt_.answer(MsgResult::No);
    w.FileItem(5);
    w.DisplayImage_MouseDown({5, 5});
    w.DisplayImage_MouseMove({25, 15});
    EXPECT_EQ(w.DisplayImage->marks().size(), 2u) << "band and cross-hair";
    w.DisplayImage_MouseUp({25, 15});
    EXPECT_EQ(prompt_.asked().back().text, "Apply this trim to the image?");
    EXPECT_EQ(w.WorkingImage.toRgb(), before);
    EXPECT_EQ(segment(2), "Size: 40w X 30h");
    EXPECT_FALSE(w.trimBand.exists());
    // Only the cross-hair is left, until the pointer leaves the view.
    ASSERT_EQ(w.DisplayImage->marks().size(), 1u);
    w.DisplayImage_PointerLeft();
    EXPECT_TRUE(w.DisplayImage->marks().empty());
}

TEST_F(ImportTrim, AnAppliedTrimLeavesNoBandForALaterFlip)
{
    Import2& w = opened();
    prompt_.answer(MsgResult::Yes);
    // Columns 10 to 29 make a picture 20 wide.
    drag(w, {10, 10}, {29, 19});
    ASSERT_EQ(w.iImageWidth, 20);
    w.FlipItem(0);
    // An empty clip rectangle means the view is not limited to a part; one kept from the band
    // would hide some of the flipped picture.
    EXPECT_TRUE(w.DisplayImage->clipRect().isEmpty()) << "the whole flipped picture shows";
    EXPECT_EQ(w.DisplayImage->picture().width(), 20);
}

TEST_F(ImportTrim, TheMarksInvertThePictureAndDrawnAgainAreGone)
{
    Import2& w = opened();
    // At 100 % and with the view as large as the picture, a pixel of the grabbed image is the
    // picture pixel at the same place.
    w.DisplayImage->resize(40, 30);
    const QImage plain = w.DisplayImage->grab().toImage();
    w.FileItem(5);
    EXPECT_EQ(w.DisplayImage->cursor().shape(), Qt::CrossCursor);
    // Through the view's own mouse notifications.
    QTest::mouseMove(w.DisplayImage, QPoint(20, 10));
    QTest::mousePress(w.DisplayImage, Qt::LeftButton, {}, QPoint(20, 10));
    w.DisplayImage_MouseMove({30, 20});
    ASSERT_TRUE(w.trimBand.exists());
    const QImage marked = w.DisplayImage->grab().toImage();
    // ~ inverts the alpha bits too, so they are set again: red 0xFFFF0000 becomes 0xFF00FFFF. The
    // band runs from (20, 10) to (30, 20), which puts (25, 10) on its top edge, (25, 15) inside
    // it, and (5, 20) on the pointer's row to the left of it.
    EXPECT_EQ(marked.pixel(25, 10), ~plain.pixel(25, 10) | 0xFF000000u) << "the band's top edge is inverted";
    EXPECT_EQ(marked.pixel(5, 20), ~plain.pixel(5, 20) | 0xFF000000u) << "the cross-hair's left arm is inverted";
    EXPECT_EQ(marked.pixel(25, 15), plain.pixel(25, 15)) << "inside the band the picture shows";

    // Opening the File menu ends trim mode and takes both marks away.
    emit w.findChild<QMenu*>("mnuCFile")->aboutToShow();
    EXPECT_EQ(w.iTrimMode, 0);
    EXPECT_FALSE(w.trimBand.exists());
    EXPECT_EQ(w.DisplayImage->grab().toImage(), plain);
    EXPECT_NE(w.DisplayImage->cursor().shape(), Qt::CrossCursor);
}

TEST_F(ImportTrim, TrimNeedsAPictureAndOtherCommandsEndIt)
{
    window().FileItem(5);
    EXPECT_EQ(prompt_.lastText(), "No image is present");
    EXPECT_EQ(window().iTrimMode, 0);

    Import2& w = opened();
    // The tab change counts only if tab 1 is not already current, since setCurrentIndex emits
    // nothing for the same index.
    const std::function<void()> enders[] = {[&] { w.ZoomIn_Click(); }, [&] { w.ZoomOut_Click(); },
                                            [&] { w.Apply_Click(); }, [&] { w.Restore_Click(); },
                                            [&] { w.ImportOptions->setCurrentIndex(1); }};
    for (const auto& end : enders) {
        w.FileItem(5);
        // Puts a cross-hair on the view, so that the check for no marks afterwards has something
        // to prove.
        w.DisplayImage_MouseMove({3, 3});
        ASSERT_EQ(w.iTrimMode, -1);
        end();
        EXPECT_EQ(w.iTrimMode, 0);
        EXPECT_TRUE(w.DisplayImage->marks().empty());
    }
}

} // namespace

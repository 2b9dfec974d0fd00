// The strips a printer cannot print, on a page as it lies: upright, the sheet's own; turned to
// landscape, each edge of the page keeps the strip of the sheet's edge CUPS lays it on (a quarter
// turn counter-clockwise: the page's left edge on the sheet's foot).
#include <gtest/gtest.h>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <ostream>

#include "platform/qt/PrintOutput.h"

namespace gmh::qt {
namespace {

// An inkjet's A4: 19.05 mm at the foot, a quarter inch elsewhere, and narrower at the right to
// tell every edge apart.
const QMarginsF kInkjetStrips(6.35, 5.0, 3.0, 19.05);

struct StripsCase {
    const char* name;
    QPageLayout::Orientation orientation;
    QMarginsF page; // left, top, right, bottom of the page as it lies
};

void PrintTo(const StripsCase& c, std::ostream* os) { *os << c.name; }

class PageStrips : public ::testing::TestWithParam<StripsCase> {};

TEST_P(PageStrips, AreTheStripsOfTheSheetEdgesThePageLiesOn)
{
    const PaperSetup paper{QPageSize(QPageSize::A4), 300, GetParam().orientation, kInkjetStrips};
    EXPECT_EQ(paper.pageStripsMm(), GetParam().page);
    // The printable page the documents lay out on is the sheet as it lies less those strips.
    const QPageLayout layout = paper.layout();
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    const QRectF printable = layout.paintRect(QPageLayout::Millimeter);
    EXPECT_NEAR(printable.left() - full.left(), GetParam().page.left(), 0.01);
    EXPECT_NEAR(printable.top() - full.top(), GetParam().page.top(), 0.01);
    EXPECT_NEAR(full.right() - printable.right(), GetParam().page.right(), 0.01);
    EXPECT_NEAR(full.bottom() - printable.bottom(), GetParam().page.bottom(), 0.01);
    EXPECT_EQ(full.width() > full.height(), GetParam().orientation == QPageLayout::Landscape);
}

INSTANTIATE_TEST_SUITE_P(
    Sheet, PageStrips,
    ::testing::Values(StripsCase{"Upright", QPageLayout::Portrait, kInkjetStrips},
                      // The page's left on the sheet's foot, its top on the sheet's left, its
                      // right on the sheet's top, its foot on the sheet's right.
                      StripsCase{"Landscape", QPageLayout::Landscape, QMarginsF(19.05, 6.35, 5.0, 3.0)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gmh::qt

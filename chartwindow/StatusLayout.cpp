/*
 * Sets up the status line's segments and places them from the right edge. setSegment chooses the
 * segment that the following calls act on, and InitialStatusResize has to come first because
 * StatusResize reads the widths it sets.
 */
#include "chartwindow/StatusLayout.h"

#include "controls/StatusLine.h"
#include "platform/BasicNumerics.h"

namespace gmh::chartwindow {

namespace {
struct SegmentSpec {
    int width;
    bool centred;
};
constexpr std::array<SegmentSpec, 7> kSpecs = {{{0, false}, {90, true}, {80, true}, {150, false}, {15, true},
                                                {66, false}, {170, false}}};
} // namespace

void InitialStatusResize(controls::StatusLine& status, const StatusShown& shown)
{
    status.setFixedHeight(28);
    status.setSegment(0);
    status.setSegHeight(21);
    for (int s = 1; s < controls::StatusLine::kSegments; ++s) {
        status.setSegment(s);
        status.setSegHeight(21);
        status.setSegWidth(shown[static_cast<size_t>(s)] ? kSpecs[static_cast<size_t>(s)].width : 0);
        if (kSpecs[static_cast<size_t>(s)].centred)
            status.setSegAlignment(controls::StatusLine::AlignCenter);
    }
    status.refresh();
}

void StatusResize(controls::StatusLine& status)
{
    int left = CLng(status.QWidget::width() - status.segBevelSize());
    for (int s = controls::StatusLine::kSegments - 1; s >= 1; --s) {
        status.setSegment(s);
        // A hidden segment takes no room. With a line width of 800 and a bevel of 2 the start is
        // 798; segment 6 at 170 wide lands at 624, and segment 5 at 66 wide lands at 554.
        if (status.segWidth() >= 1)
            left -= 2 * status.segBevelSize() + status.segWidth();
        status.setSegLeft(left);
    }
    status.setSegment(0);
    left -= 4 * status.segBevelSize();
    status.setSegWidth(left);
}

} // namespace gmh::chartwindow

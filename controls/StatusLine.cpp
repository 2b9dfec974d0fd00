/*
 * Paints a row of captioned, sunken segments and reports which one a mouse press falls on.
 * setSegment selects the segment that the setSeg methods then change, while the getters take a
 * segment number directly. A segment narrower than one pixel is neither drawn nor clickable.
 */
#include "controls/StatusLine.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>

namespace gmh::controls {

StatusLine::StatusLine(QWidget* parent) : QWidget(parent)
{
    segments_[0].left = 2;
    setFixedHeight(28);
    setAutoFillBackground(true);
}

void StatusLine::setSegment(int segment)
{
    // Out-of-range numbers address the nearest segment rather than memory beside the table.
    current_ = std::clamp(segment, 0, kSegments - 1);
}

void StatusLine::setSegCaption(const QString& text)
{
    // An unchanged caption causes no repaint.
    if (seg().caption == text)
        return;
    seg().caption = text;
    update();
}

void StatusLine::setSegWidth(int w)
{
    // Negative widths become 0, which hides the segment.
    seg().width = std::max(0, w);
    update();
}

void StatusLine::setSegHeight(int h)
{
    seg().height = std::max(0, h);
    update();
}

void StatusLine::setSegLeft(int x)
{
    seg().left = x;
    update();
}

void StatusLine::setSegAlignment(int a)
{
    seg().alignment = a;
    update();
}

const StatusLine::Segment* StatusLine::at(int segment) const
{
    // Unlike in setSegment, a number out of range is not clamped; the getters see null and return
    // an empty caption, an empty rectangle or 0.
    return segment >= 0 && segment < kSegments ? &segments_[static_cast<size_t>(segment)] : nullptr;
}

QString StatusLine::caption(int segment) const
{
    const Segment* s = at(segment);
    return s ? s->caption : QString();
}

int StatusLine::width(int segment) const
{
    const Segment* s = at(segment);
    return s ? s->width : 0;
}

int StatusLine::left(int segment) const
{
    const Segment* s = at(segment);
    return s ? s->left : 0;
}

void StatusLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (const Segment& s : segments_) {
        if (s.width < 1)
            continue;
        const QRect frame = bevelRect(s);
        QStyleOptionFrame opt;
        opt.initFrom(this);
        opt.rect = frame;
        opt.lineWidth = s.bevel;
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_Frame, &opt, &p, this);
        const QRect text = textRectOf(s);
        Qt::Alignment align = Qt::AlignVCenter;
        align |= s.alignment == AlignCenter ? Qt::AlignHCenter : s.alignment == AlignRight ? Qt::AlignRight : Qt::AlignLeft;
        p.setClipRect(text);
        p.drawText(text, static_cast<int>(align), s.caption);
        p.setClipping(false);
    }
}

QRect StatusLine::bevelRect(const Segment& s) const
{
    // At the fixed height of 28 the top is (28 - 21) / 2 = 3. A width of 100 with bevel 1 gives a
    // frame 102 wide and a text area 96 wide.
    return QRect(s.left, (height() - 21) / 2, s.width + 2 * s.bevel, s.height);
}

QRect StatusLine::textRectOf(const Segment& s) const
{
    return bevelRect(s).adjusted(s.bevel + 2, s.bevel, -s.bevel - 2, -s.bevel);
}

QRect StatusLine::textRect(int segment) const
{
    const Segment* s = at(segment);
    return s ? textRectOf(*s) : QRect();
}

void StatusLine::mousePressEvent(QMouseEvent* event)
{
    const int x = static_cast<int>(event->position().x());
    int hit = -1;
    // The loop runs on after a match, so where segments overlap the later one wins, which is also
    // the one painted on top. Only x counts: left 2, width 100 and bevel 1 take x = 2 to 103.
    for (int i = 0; i < kSegments; ++i) {
        const Segment& s = segments_[static_cast<size_t>(i)];
        if (s.width >= 1 && x >= s.left && x < s.left + s.width + 2 * s.bevel)
            hit = i;
    }
    // A press outside every segment is still reported, as -1.
    emit clicked(hit);
    QWidget::mousePressEvent(event);
}

} // namespace gmh::controls

/*
 * Turns a chart line into pixels in one of eighteen styles. DrawStyledLineNear settles colour and
 * style, maps the ends from cells to pixels, clips them and stores the angle in the params;
 * PaintLineStyleNear then gathers everything in a StyleLine and picks the style painter. The
 * painters set a pen or brush and place their marks through Walk or DashWalk, which step from the
 * line's start and skip marks outside the wanted part without shifting the others. A record's
 * keyLine is a key entry's index when it reaches DrawLineOnScreen and a style number when it
 * reaches the painters.
 */
#include "chartwindow/LinePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chartwindow/PainterContext.h"
#include "engine/CellPainting.h"
#include "engine/EngineDrawing.h"
#include "platform/BasicNumerics.h"

namespace gmh::chartwindow {

namespace {

constexpr double kHalfPi = 1.570795;    // the painters' constant, not pi / 2
constexpr double kQuarterPi = 0.7853975;
// Safety net: no walk along a clipped line takes more marks than this.
constexpr int kMaxMarks = 200000;

int32_t nint(double v) { return CLng(v); }
int sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
// Components this small count as none, which lets Vec::zero compare exactly and keeps rounding
// residue of a sine or cosine from acting as a direction.
float tiny0(double v) { return std::fabs(v) < 0.0001 ? 0.0f : static_cast<float>(v); }

struct Vec {
    float x = 0.0f;
    float y = 0.0f;
    bool zero() const { return x == 0.0f && y == 0.0f; }
};

// What every style painter works from.
struct StyleLine {
    Canvas& dc;
    int32_t x1, y1, x2, y2;
    Rgb colour;
    // w is the cell size that scales the marks; wA and hA are the anchor cell's width and height,
    // used for the dash lengths of styles 4 and 5. The members stand in the order of the
    // initializer in PaintLineStyleNear, so neither may be reordered alone.
    int32_t w, wA, hA;
    // m scales mark sizes, k stroke widths and p the pen; theta is the line's angle in radians.
    double m, k, p, theta;
    // Marks whose place lies farther than the margin outside this rectangle cannot reach it
    // and are not painted.
    ClipRect cull{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2};
    // Halved integer limits in the rectangle above leave room to add this without overflow.
    int32_t margin = 0;

    bool culled(int32_t x, int32_t y) const
    {
        return x < cull.left - margin || x > cull.right + margin || y < cull.top - margin || y > cull.bottom + margin;
    }
    bool culled(IntPoint a, IntPoint b) const
    {
        // A dash is dropped only when both ends lie beyond the same side. One that passes outside
        // a corner is still painted, which costs time but loses nothing.
        return (a.x < cull.left - margin && b.x < cull.left - margin) || (a.x > cull.right + margin && b.x > cull.right + margin) ||
               (a.y < cull.top - margin && b.y < cull.top - margin) || (a.y > cull.bottom + margin && b.y > cull.bottom + margin);
    }

    // Lines nearer to horizontal or vertical than about 22.6 degrees get 1.2 times the base size.
    static bool widens(double angle) { return std::fabs(std::fabs(angle) - 0.785) > 0.3945; }
    // The argument's type picks the overload, and this one rounds. In mainWidth a cell of 40 gives
    // 10, widened to 12 on a horizontal line, and with p 0.4 and k 1 a width of 5; a diagonal line
    // keeps 10 and gets 4.
    int32_t rule12(int32_t b) const { return widens(theta) ? nint(b * 1.2) : b; }
    double rule12(double b) const { return widens(theta) ? b * 1.2 : b; }
    // Main width W.
    int32_t mainWidth() const { return nint(p * rule12(nint(w / 4.0)) * k); }
    // The angle across the line, turned toward zero so that it stays within a quarter turn either
    // way, as theta does.
    double phi() const { return theta > 0 ? theta - kHalfPi : theta + kHalfPi; }
    // A step of length s from P1 toward P2.
    Vec step(double s) const
    {
        // The angle supplies only the lengths and the end points supply the signs: from (100, 50)
        // to (20, 50) with theta 0, a step of 10 is (-10, 0).
        return {tiny0(std::fabs(std::cos(theta) * s) * sign(x2 - x1)), tiny0(std::fabs(std::sin(theta) * s) * sign(y2 - y1))};
    }
    // A mark point that has gone past the end point.
    bool passed(int32_t mx, int32_t my, const Vec& d) const
    {
        // Being past the end on one axis is enough, and a mark exactly on the end point still
        // counts as on the line.
        const bool px = d.x >= 0 ? mx > x2 : mx < x2;
        const bool py = d.y >= 0 ? my > y2 : my < y2;
        return px || py;
    }
    void pen(int width) { dc.setPen(colour, width, PenStyle::Solid); }
    void mainStroke(int width)
    {
        pen(width);
        dc.drawLine(x1, y1, x2, y2);
    }
    // Sets only the brush; the outline uses the pen that the style chose beforehand.
    void ellipse(int32_t cx, int32_t cy, int32_t r, bool filled)
    {
        if (filled)
            dc.setBrush(colour);
        else
            dc.setNullBrush();
        dc.drawEllipse(cx - r, cy - r, cx + r, cy + r);
    }
    void quad(const CanvasPoint (&q)[4], bool filled)
    {
        if (filled)
            dc.setBrush(colour);
        else
            dc.setNullBrush();
        dc.drawPolygon(q);
    }
};

// Marks at M(n) = start + n d for n = first, first + 1, ... until one passes the end point.
template <typename Mark>
void Walk(const StyleLine& s, double startX, double startY, const Vec& d, int first, Mark mark)
{
    // A zero step would never pass the end. It arises at tiny cells, where the integer divisions
    // of the styles give 0, and such a line then gets no marks.
    if (d.zero())
        return;
    for (int n = first; n < kMaxMarks; ++n) {
        // Computed from n each time instead of summed up, so rounding does not build up along the
        // line.
        const int32_t mx = nint(startX + n * static_cast<double>(d.x));
        const int32_t my = nint(startY + n * static_cast<double>(d.y));
        if (s.passed(mx, my, d))
            return;
        // A culled mark still uses up its number, so styles that alternate by n keep the same
        // pattern when only a part is painted.
        if (!s.culled(mx, my))
            mark(n, mx, my);
    }
}

// The dash walk of styles 4, 5 and 6: dashes D drawn from the current point, gaps G skipped.
template <typename Dash>
void DashWalk(const StyleLine& s, const Vec& D, const Vec& G, bool strictEnd, Dash dash)
{
    // Without this the current point would stay put and the loop would run to its limit.
    if (D.zero())
        return;
    // Moves a point that has reached the end on either axis onto the exact end point, which the
    // loop then recognizes by equality. The reached-or-equal test applies only to positive
    // components: on a vertical line D.x is 0 and x equals the end from the start, so that test
    // would stop the line at once.
    auto toEnd = [&](IntPoint q) {
        const bool px = D.x > 0 ? (strictEnd ? q.x > s.x2 : q.x >= s.x2) : q.x < s.x2;
        const bool py = D.y > 0 ? (strictEnd ? q.y > s.y2 : q.y >= s.y2) : q.y < s.y2;
        return (px || py) ? IntPoint{s.x2, s.y2} : q;
    };
    const IntPoint end{s.x2, s.y2};
    double fx = s.x1, fy = s.y1;
    IntPoint c{s.x1, s.y1};
    for (int i = 0; i < kMaxMarks; ++i) {
        // The unrounded position is carried on and only the drawn points are rounded, so dash
        // lengths do not drift.
        fx += D.x;
        fy += D.y;
        const IntPoint e = toEnd({nint(fx), nint(fy)});
        if (!s.culled(c, e))
            dash(c, e);
        // The line ended inside a dash, which was cut short at the end point; the same test after
        // the gap ends a line that runs out in a gap.
        if (e == end)
            return;
        fx += G.x;
        fy += G.y;
        const IntPoint q = toEnd({nint(fx), nint(fy)});
        if (q == end)
            return;
        c = q;
    }
}

// The gap vector: the components of a length along the angle, with the dash's signs.
Vec GapLike(const Vec& D, double gx, double gy)
{
    // Signs come from the dash, so a direction in which the dash does not advance gets no gap
    // either.
    return {tiny0(std::fabs(gx) * sign(D.x)), tiny0(std::fabs(gy) * sign(D.y))};
}

// At least one pixel, so the line stays visible at small cells.
void Style0(StyleLine& s) { s.mainStroke(std::max(1, s.mainWidth())); }

// A solid stroke with ticks across it. The walk starts half a step before the line and at mark 1,
// which puts the first tick half a step in: at w 20 a horizontal line from x 0 has a step of 10, a
// start of -5 and ticks at 5, 15 and 25, each reaching 4 pixels to either side at m 1.
void Style1(StyleLine& s)
{
    s.mainStroke(std::max(1, s.mainWidth()));
    s.pen(nint(s.p * IntDiv(s.w, 7) * s.k));
    const Vec d = s.step(IntDiv(s.w, 2));
    const double ph = s.phi();
    const int32_t tx = nint(std::cos(ph) * IntDiv(s.w, 5) * s.m);
    const int32_t ty = nint(std::sin(ph) * IntDiv(s.w, 5) * s.m);
    const double sx = s.x1 - IntDiv(nint(d.x), 2);
    const double sy = s.y1 - IntDiv(nint(d.y), 2);
    Walk(s, sx, sy, d, 1, [&](int, int32_t mx, int32_t my) { s.dc.drawLine(mx - tx, my - ty, mx + tx, my + ty); });
}

// Laid out like style 1, with hollow rings instead of ticks. At w 20 they stand 13 pixels apart
// with radius 4 at m 1.
void Style2(StyleLine& s)
{
    s.mainStroke(s.mainWidth());
    s.pen(nint(s.p * IntDiv(s.w, 7) * s.k));
    const Vec d = s.step(IntDiv(2 * s.w, 3));
    const int32_t r = std::max(1, nint(s.m * IntDiv(s.w, 5)));
    Walk(s, s.x1 - d.x / 2.0, s.y1 - d.y / 2.0, d, 1, [&](int, int32_t mx, int32_t my) { s.ellipse(mx, my, r, false); });
}

// No main stroke: short strokes turned 45 degrees to either side of the line alternate by mark
// number. Zero factors become 1 in the caller's params as well as in s. The culling margin was
// computed before that, but it already treats factors below 1 as 1, so it still holds.
void Style3(StyleLine& s, LineDrawParams& params)
{
    if (params.fSizeFactor == 0.0f)
        params.fSizeFactor = 1.0f;
    if (params.fWidthFactor == 0.0f)
        params.fWidthFactor = 1.0f;
    s.m = params.fSizeFactor;
    s.k = params.fWidthFactor;
    s.pen(std::max(1, s.mainWidth()));
    const Vec d = s.step(nint(s.m * IntDiv(s.w, 3)));
    const double a1 = s.theta > 0 ? s.theta - kQuarterPi : s.theta + kQuarterPi;
    const double a2 = s.theta > 0 ? s.theta + kQuarterPi : s.theta - kQuarterPi;
    auto half = [&](double a) {
        if (std::fabs(a) < 0.0001)
            return IntPoint{nint(s.m * IntDiv(s.w, 5)), 0};
        return IntPoint{nint(std::cos(a) * IntDiv(s.w, 5) * s.m), nint(std::sin(a) * IntDiv(s.w, 5) * s.m)};
    };
    const IntPoint t1 = half(a1), t2 = half(a2);
    Walk(s, s.x1, s.y1, d, 1, [&](int n, int32_t mx, int32_t my) {
        const IntPoint t = n % 2 == 1 ? t1 : t2;
        s.dc.drawLine(mx - t.x, my - t.y, mx + t.x, my + t.y);
    });
}

// The dash is measured apart in each direction, by the anchor cell's width and height, so it keeps
// its share of a cell that is not square. With cells of 20, style 4 has dashes of 10 and gaps of 7
// on a horizontal line: from 0 to 100 the last dash runs from 85 to 95 and the line ends in the
// gap.
void DashedQuads(StyleLine& s, double dashFactor, double gapFactor, double halfThickness)
{
    const double ct = std::cos(s.theta), st = std::sin(s.theta);
    const Vec D{tiny0(std::fabs(ct * nint(s.wA * dashFactor)) * sign(s.x2 - s.x1)),
                tiny0(std::fabs(st * nint(s.hA * dashFactor)) * sign(s.y2 - s.y1))};
    const Vec G = GapLike(D, ct * nint(s.wA * gapFactor), st * nint(s.hA * gapFactor));
    const double h = s.rule12(halfThickness);
    const double ph = s.phi();
    IntPoint o{nint(std::cos(ph) * h), nint(std::sin(ph) * h)};
    // A half thickness that rounds to nothing would collapse the quad, so it becomes one pixel,
    // down or up for a flat line and sideways for a steep one.
    if (std::abs(o.x) < 1 && std::abs(o.y) < 1) {
        if (std::fabs(D.y) < std::fabs(D.x))
            o.y = sign(std::sin(ph));
        else
            o.x = sign(std::cos(ph));
    }
    // With a null pen the brush alone makes the dash, and no outline adds to its thickness.
    s.dc.setPen(s.colour, 1, PenStyle::Null);
    s.dc.setBrush(s.colour);
    DashWalk(s, D, G, false, [&](IntPoint c, IntPoint e) {
        const CanvasPoint q[4] = {{c.x + o.x, c.y + o.y}, {e.x + o.x, e.y + o.y}, {e.x - o.x, e.y - o.y}, {c.x - o.x, c.y - o.y}};
        s.dc.drawPolygon(q);
    });
}

// Dashes as plain pen strokes, a seventh of the cell long with gaps of a third: 3 and 7 pixels at
// w 21 and k 1. Here a dash or gap may land level with the end without being cut, as DashWalk is
// asked for the strict test.
void Style6(StyleLine& s)
{
    s.pen(std::max(1, nint(s.p * s.rule12(nint(s.w / 5.0)) * s.k)));
    const Vec D = s.step(s.w / 7.0);
    const Vec G = GapLike(D, std::cos(s.theta) * (s.w / 3.0) * s.k, std::sin(s.theta) * (s.w / 3.0) * s.k);
    DashWalk(s, D, G, true, [&](IntPoint c, IntPoint e) { s.dc.drawLine(c.x, c.y, e.x, e.y); });
}

// A row of filled circles. The first centre lies one radius from the start along theta, so the
// walk begins at mark 0. At w 30 and m 1 the radius is 5 and the step 12, which leaves 2 pixels
// between circles.
void Style7(StyleLine& s)
{
    s.pen(std::max(1, nint(s.p * s.m)));
    const Vec d = s.step(nint(s.m * IntDiv(2 * s.w, 5)));
    const int32_t r = nint(s.m * nint(s.w / 6.0));
    const int32_t sx = nint(s.x1 + r * std::cos(s.theta));
    const int32_t sy = nint(s.y1 + r * std::sin(s.theta));
    s.dc.setBackgroundMode(BackgroundMode::Opaque);
    Walk(s, sx, sy, d, 0, [&](int, int32_t mx, int32_t my) { s.ellipse(mx, my, r, true); });
    s.dc.setBackgroundMode(BackgroundMode::Transparent);
}

// A chain of hollow circles whose radius follows the cell alone, while the step also follows m.
// The box is drawn one pixel smaller on each side: at w 20 and m 1 it is 8 wide for a step of 8,
// so neighbours touch.
void Style8(StyleLine& s)
{
    s.pen(std::max(1, nint(s.p * nint(s.w / 10.0) * s.k)));
    const Vec d = s.step(nint(s.m * IntDiv(2 * s.w, 5)));
    const int32_t r = nint(s.w / 4.0);
    s.dc.setNullBrush();
    Walk(s, nint(s.x1 + d.x / 2.0), nint(s.y1 + d.y / 2.0), d, 0,
         [&](int, int32_t mx, int32_t my) { s.dc.drawEllipse(mx - r + 1, my - r + 1, mx + r - 1, my + r - 1); });
}

// Crossbars across the line: half length from `barDivisor`, half thickness `t`.
void Crossbars(StyleLine& s, double stepLength, double barDivisor, int32_t t, int filledEvery)
{
    const Vec d = s.step(stepLength);
    const double ph = s.phi();
    IntPoint H{nint(std::cos(ph) * (s.w / barDivisor) * s.p * s.m), nint(std::sin(ph) * (s.w / barDivisor) * s.p * s.m)};
    // Both components rounded to zero would leave the bar no length across the line.
    if (std::abs(H.x) < 1 && std::abs(H.y) < 1)
        H = {1, 1};
    // Half the bar's thickness, laid along the line; H runs across it, and the four sums of the
    // two are the corners.
    const IntPoint U{nint(std::cos(s.theta) * t), nint(std::sin(s.theta) * t)};
    Walk(s, s.x1, s.y1, d, 0, [&](int n, int32_t mx, int32_t my) {
        const CanvasPoint q[4] = {{mx - H.x + U.x, my - H.y + U.y},
                                  {mx + H.x + U.x, my + H.y + U.y},
                                  {mx + H.x - U.x, my + H.y - U.y},
                                  {mx - H.x - U.x, my - H.y - U.y}};
        // filledEvery: 0 all hollow, 1 all filled, 2 alternately (the first hollow).
        const bool filled = filledEvery == 1 || (filledEvery == 2 && n % 2 == 1);
        s.quad(q, filled);
    });
}

// The pen is null, so t alone sets the bar's thickness and is kept at 1 or more. With w 100, k 1
// and divisor 20 it is 5, widened to 6 on a horizontal line.
void FilledCrossbars(StyleLine& s, double stepLength, double barDivisor, int32_t tDivisor)
{
    // The 1.2 rule here follows the perpendicular angle.
    const double t0 = s.k * IntDiv(s.w, tDivisor);
    const int32_t t = std::max(1, nint(StyleLine::widens(s.phi()) ? t0 * 1.2 : t0));
    s.dc.setPen(s.colour, 1, PenStyle::Null);
    Crossbars(s, stepLength, barDivisor, t, 1);
}

// Bars outlined with a pen of width k. At w 20 they stand 4 pixels apart: a thickness factor of
// 0.05 makes them 2 pixels thick with space between, and 0.1 makes them 4 thick, so that they
// touch.
void HollowCrossbars(StyleLine& s, double thickness, int filledEvery)
{
    s.pen(std::max(1, nint(s.k)));
    Crossbars(s, nint(s.w * 0.2), 5.0, std::max(1, nint(s.w * thickness)), filledEvery);
}

// Circles alternately filled and hollow, beginning with a filled one, unlike the alternating bars
// and diamonds. At w 20 and m 1 the radius is 4 and the step 8, so they touch.
void Style11(StyleLine& s)
{
    s.pen(std::max(1, nint(s.p * s.k)));
    const Vec d = s.step(nint(s.m * IntDiv(2 * s.w, 5)));
    const int32_t r = nint(s.m * IntDiv(s.w, 5));
    Walk(s, nint(s.x1 + d.x / 2.0), nint(s.y1 + d.y / 2.0), d, 0,
         [&](int n, int32_t mx, int32_t my) { s.ellipse(mx, my, r, n % 2 == 0); });
}

// Diamonds end to end; filledEvery as for crossbars.
void Diamonds(StyleLine& s, int filledEvery)
{
    s.pen(std::max(1, nint(s.k)));
    // The step is also the diamond's length, which is why the tips meet. At w 40, p 0.4 and m 1 it
    // is 12, and the half width across is 17.33 * 0.4, rounded to 7.
    const Vec d = s.step((3.0 * s.w / 4.0) * s.p * s.m);
    const double across = (s.w * 1.3 / 3.0) * s.p * s.m;
    const double ph = s.phi();
    const IntPoint H = std::fabs(ph) < 0.0001 ? IntPoint{nint(across), 0}
                                              : IntPoint{nint(std::cos(ph) * across), nint(std::sin(ph) * across)};
    const IntPoint half{nint(d.x / 2.0), nint(d.y / 2.0)};
    Walk(s, nint(s.x1 + d.x / 2.0), nint(s.y1 + d.y / 2.0), d, 0, [&](int n, int32_t mx, int32_t my) {
        const CanvasPoint q[4] = {{mx - half.x, my - half.y}, {mx + H.x, my + H.y}, {mx + half.x, my + half.y}, {mx - H.x, my - H.y}};
        const bool filled = filledEvery == 1 || (filledEvery == 2 && n % 2 == 1);
        s.quad(q, filled);
    });
}

} // namespace

// Adds the anchor's place inside the cell to the cell's upper left corner; an anchor without a
// case gives the corner itself. The three-quarter places round to the nearest pixel through the +
// 2: column 3 with anchor 6 in cells 12 wide gives 36 + 38 / 4 = 45. Half the offset is added on
// both axes.
void AnchorPointToPixel(const CellPoint& point, IntPoint& pixel, int32_t cellWidth, int32_t cellHeight, int32_t offset)
{
    const int32_t w = cellWidth, h = cellHeight;
    const int64_t ox = static_cast<int64_t>(point.column) * w + IntDiv(offset, 2);
    const int64_t oy = static_cast<int64_t>(point.row) * h + IntDiv(offset, 2);
    int32_t ax = 0, ay = 0;
    switch (point.anchor) {
    case 1: ax = w / 2; break;
    case 2: ay = h / 2; break;
    case 3: ax = w / 2; ay = h / 2; break;
    case 4: ax = w / 4; ay = h / 4; break;
    case 5: ax = w / 2; ay = h / 4; break;
    case 6: ax = (3 * w + 2) / 4; ay = h / 4; break;
    case 7: ax = w / 4; ay = h / 2; break;
    case 9: ax = (3 * w + 2) / 4; ay = h / 2; break;
    case 10: ax = w / 4; ay = (3 * h + 2) / 4; break;
    case 11: ax = w / 2; ay = (3 * h + 2) / 4; break;
    case 12: ax = (3 * w + 2) / 4; ay = (3 * h + 2) / 4; break;
    default: break;
    }
    // The sums are 64-bit and are held to half the 32-bit range, so the difference between two
    // such points, taken later for slopes and directions, still fits.
    pixel.x = static_cast<int32_t>(std::clamp<int64_t>(ox + ax, INT32_MIN / 2, INT32_MAX / 2));
    pixel.y = static_cast<int32_t>(std::clamp<int64_t>(oy + ay, INT32_MIN / 2, INT32_MAX / 2));
}

// Shortens the line to the rectangle in place. Equal ends on return mean that nothing is to be
// drawn, which DrawStyledLineNear relies on.
void ClipLineToRect(IntPoint& s, IntPoint& e, const ClipRect& r)
{
    auto outcode = [&](const IntPoint& p) {
        return (p.y < r.top ? 8 : 0) + (p.y > r.bottom ? 4 : 0) + (p.x > r.right ? 2 : 0) + (p.x < r.left ? 1 : 0);
    };
    const int c1 = outcode(s), c2 = outcode(e);
    // A shared bit says both ends lie beyond the same side, so the line cannot touch the
    // rectangle.
    if (c1 & c2) {
        s = e = IntPoint{0, 0};
        return;
    }
    if (c1 == 0 && c2 == 0)
        return;
    // A vertical line has no intercept, so b carries its x instead, marked by the special slope.
    float m = kVerticalSlope;
    float b = static_cast<float>(s.x);
    if (e.x != s.x) {
        m = static_cast<float>(e.y - s.y) / static_cast<float>(e.x - s.x);
        b = static_cast<float>(s.y) - m * static_cast<float>(s.x);
    }
    const IntPoint none{-1, -1};
    // Top edge: the upper end moves to the crossing.
    IntPoint q = LineIntersection(m, b, 0.0f, static_cast<float>(r.top));
    // The crossing counts only within the rectangle's width and with an end on or beyond this
    // edge. The later edges test the ends as already moved here, while m and b still describe the
    // original line.
    if (!(q == none) && q.x >= r.left && q.x <= r.right && (r.top >= s.y || r.top >= e.y)) {
        if (s.y >= e.y)
            e = q;
        else
            s = q;
    }
    // Bottom edge: the lower end.
    q = LineIntersection(m, b, 0.0f, static_cast<float>(r.bottom));
    if (!(q == none) && q.x >= r.left && q.x <= r.right && (r.bottom <= s.y || r.bottom <= e.y)) {
        if (s.y >= e.y)
            s = q;
        else
            e = q;
    }
    // Left edge: the left end.
    q = LineIntersection(m, b, kVerticalSlope, static_cast<float>(r.left));
    // From (-10, 20) to (30, 20) with the left edge at 0, the crossing is (0, 20) and replaces the
    // start, the end with the smaller x.
    if (!(q == none) && q.y >= r.top && q.y <= r.bottom && (r.left >= s.x || r.left >= e.x)) {
        if (s.x >= e.x)
            e = q;
        else
            s = q;
    }
    // Right edge: the right end.
    q = LineIntersection(m, b, kVerticalSlope, static_cast<float>(r.right));
    if (q == none)
        return;
    if (q.y >= r.top && q.y <= r.bottom && (r.right <= s.x || r.right <= e.x)) {
        if (s.x < e.x)
            e = q;
        else
            s = q;
    }
}

void PaintLineStyle(Canvas& dc, LineRecord& pixelLine, Rgb colour, LineDrawParams& params)
{
    PaintLineStyleNear(dc, pixelLine, colour, params, nullptr);
}

// Expects ends in pixels, a style number in keyLine and the line's angle already in params.fAngle.
// With near null nothing is culled.
void PaintLineStyleNear(Canvas& dc, LineRecord& pixelLine, Rgb colour, LineDrawParams& params, const ClipRect* near)
{
    StyleLine s{dc,
                pixelLine.start.column,
                pixelLine.start.row,
                pixelLine.end.column,
                pixelLine.end.row,
                colour,
                params.iStyleCell,
                params.iAnchorCellWidth,
                params.iAnchorCellHeight,
                params.fSizeFactor,
                params.fWidthFactor,
                params.fPenFactor,
                params.fAngle};
    // A line without length has no direction to step in, so not even the plain style draws a dot.
    if (s.x1 == s.x2 && s.y1 == s.y2)
        return;
    if (near) {
        s.cull = *near;
        // Generous: no mark of any style reaches farther from its place.
        const double reach = 4.0 * (std::abs(s.w) + 2) * std::max(1.0, std::fabs(s.m)) * std::max(1.0, std::fabs(s.k)) *
                             std::max(1.0, std::fabs(s.p));
        // The cap keeps the conversion to an integer in range. At w 20 with factors up to 1 the
        // margin is 4 * 22 = 88 pixels.
        s.margin = static_cast<int32_t>(std::min(reach, 1.0e6));
    }
    // The style painters change pen, brush and background mode without undoing it; the guard
    // restores the canvas for the caller.
    CanvasStateGuard guard(dc);
    switch (pixelLine.keyLine) {
    case 0: Style0(s); break;
    case 1: Style1(s); break;
    case 2: Style2(s); break;
    case 3: Style3(s, params); break;
    // Styles 4 and 5 share a painter and differ in rhythm: at cells of 20 a horizontal line has 10
    // on and 7 off in the first, 7 on and 8 off in the second.
    case 4: DashedQuads(s, 0.5, 0.33, IntDiv(s.w, 6) * s.p * s.k / 2.0); break;
    case 5: DashedQuads(s, 0.35, 0.4, (s.w / 6.0) * s.p * s.k / 2.0); break;
    case 6: Style6(s); break;
    case 7: Style7(s); break;
    case 8: Style8(s); break;
    case 9: FilledCrossbars(s, nint(s.w * 0.2), 5.0, 20); break;
    case 10: FilledCrossbars(s, nint(s.w / 8.0), 7.0, 30); break;
    case 11: Style11(s); break;
    case 12: Diamonds(s, 0); break;
    case 13: Diamonds(s, 1); break;
    case 14: Diamonds(s, 2); break;
    case 15: HollowCrossbars(s, 0.05, 0); break;
    case 16: HollowCrossbars(s, 0.1, 0); break;
    case 17: HollowCrossbars(s, 0.1, 2); break;
    default: break;
    }
}

void DrawStyledLine(Canvas& dc, LineRecord& line, LineDrawParams& params) { DrawStyledLineNear(dc, line, params, nullptr); }

// Changes its arguments: some colour modes set line.keyLine to 0 and the angle is written into
// params, so callers that need their record unchanged pass a copy. The canvas's background mode is
// put back at the end.
void DrawStyledLineNear(Canvas& dc, LineRecord& line, LineDrawParams& params, const ClipRect* near)
{
    const BackgroundMode oldMode = dc.backgroundMode();
    dc.setBackgroundMode(BackgroundMode::Transparent);
    PainterContext& context = ActivePainterContext();
    Rgb colour = kBlack;
    // Mode -1 paints in the fabric's colour and keeps the style, so the same marks are covered
    // again. Modes 1, 2 and 3 draw a plain stroke in black, white or the floss colour; other
    // values keep black and the style.
    switch (params.iColorMode) {
    case -1: {
        const ChartView* view = context.activeView();
        colour = view && view->lFabricColor != -1 ? (view->lFabricColor & 0xFFFFFF) : kWhite;
        break;
    }
    case 1: line.keyLine = 0; break;
    case 2:
        colour = kWhite;
        line.keyLine = 0;
        break;
    case 3:
        // The floss is looked up by keyLine, so this must come before keyLine is cleared for the
        // plain stroke.
        colour = FlossPaintColour(context.lineFloss(line.keyLine));
        line.keyLine = 0;
        break;
    default: break;
    }
    IntPoint p1, p2;
    if (params.iPixelEnds == 1) {
        p1 = {line.start.column, line.start.row};
        p2 = {line.end.column, line.end.row};
    } else {
        AnchorPointToPixel(line.start, p1, params.iAnchorCellWidth, params.iAnchorCellHeight, params.iAnchorOffset);
        AnchorPointToPixel(line.end, p2, params.iAnchorCellWidth, params.iAnchorCellHeight, params.iAnchorOffset);
    }
    const ClipRect rect{params.lClipLeft, params.lClipTop, params.lClipRight, params.lClipBottom};
    IntPoint c1 = p1, c2 = p2;
    ClipLineToRect(c1, c2, rect);
    // Over the whole canvas its own edges clip, and the line is painted from its true ends: its
    // marks keep their places from the line's start wherever a view cuts it, so a part painted
    // alone matches the same part of a whole paint. Inside a smaller rectangle (a printed
    // page's grid) the ends are clipped to it.
    const CanvasSize size = dc.pixelSize();
    const bool wholeCanvas = rect.left <= 0 && rect.top <= 0 && rect.right >= size.width - 1 && rect.bottom >= size.height - 1;
    // The clipped ends still decide whether the line shows at all; only then are the true ends put
    // back.
    if (wholeCanvas && !(c1 == c2)) {
        c1 = p1;
        c2 = p2;
    }
    if (!(c1 == c2)) {
        float slope = 0.0f;
        // Taken from the unclipped ends, since clipping rounds to whole pixels and could tilt the
        // angle. It fills params.fAngle, which the painter reads.
        LineSlope(p1.x, p1.y, p2.x, p2.y, params.fAngle, slope);
        LineRecord pixels;
        pixels.start.column = c1.x;
        pixels.start.row = c1.y;
        pixels.end.column = c2.x;
        pixels.end.row = c2.y;
        pixels.keyLine = line.keyLine;
        const ClipRect onCanvas = near ? *near : rect;
        PaintLineStyleNear(dc, pixels, colour, params, wholeCanvas ? &onCanvas : nullptr);
    }
    dc.setBackgroundMode(oldMode);
}

// Takes a line in cells counted from the view's origin. Without an active view there is no cell
// size, and nothing is drawn.
void DrawLineOnScreen(const LineRecord& line, Canvas& dc, int16_t erase)
{
    PainterContext& context = ActivePainterContext();
    const ChartView* view = context.activeView();
    if (!view)
        return;
    const LineStyleEntry entry = context.keyLine(line.keyLine);
    LineRecord copy = line;
    // From here on keyLine holds the style number and no longer the key entry's index.
    copy.keyLine = entry.style;
    const CanvasSize graph = context.graphSize();
    LineDrawParams params;
    params.fSizeFactor = entry.sizeFactor;
    params.fWidthFactor = entry.widthFactor;
    params.fPenFactor = 0.4f;
    params.lClipRight = graph.width;
    params.lClipBottom = graph.height;
    params.iStyleCell = view->iCellWidth;
    params.iAnchorCellWidth = view->iCellWidth;
    params.iAnchorCellHeight = view->iCellHeight;
    params.iColorMode = erase ? -1 : 0;
    DrawStyledLine(dc, copy, params);
    if (Picture* silhouette = context.silhouette()) {
        // The silhouette shows the chart from its first cell, so the scroll origin is added back.
        copy.start.column += view->iFirstCol;
        copy.end.column += view->iFirstCol;
        copy.start.row += view->iFirstRow;
        copy.end.row += view->iFirstRow;
        DrawLineOnSilhouette(*silhouette, copy, entry.sizeFactor, entry.widthFactor);
    }
}

// Draws at one pixel per cell, always as a plain stroke: with a cell of 1 the main width computes
// to 0 for ordinary factors, and the minimum in Style0 makes it one pixel. Halves and quarters of
// the cell divide to 0, but a three-quarter anchor gives 5 / 4 = 1 and lands on the next pixel.
void DrawLineOnSilhouette(Picture& silhouette, const LineRecord& line, float sizeFactor, float widthFactor)
{
    LineRecord copy = line;
    copy.keyLine = 0;
    LineDrawParams params;
    params.fSizeFactor = sizeFactor;
    params.fWidthFactor = widthFactor;
    params.fPenFactor = 1.0f;
    params.lClipRight = silhouette.scaleWidth();
    params.lClipBottom = silhouette.scaleHeight();
    params.iStyleCell = params.iAnchorCellWidth = params.iAnchorCellHeight = 1;
    params.iColorMode = 0;
    DrawStyledLine(silhouette.dc(), copy, params);
}

void DrawLineBetweenCells(const LineRecord& line, Rgb colour, Canvas& dc, const ChartView& view)
{
    // The canvas may be in exclusive-or mode, in which the line would blend with what is there;
    // the guard brings the former mode back afterwards.
    CanvasStateGuard guard(dc);
    dc.setRasterMode(RasterMode::CopyPen);
    PaintLineBetweenCells(dc, line, colour, view);
}

} // namespace gmh::chartwindow

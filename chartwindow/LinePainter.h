#pragma once
// Backstitch lines: `DrawStyledLine`, the single painter of the eighteen line styles (0 to 17),
// with its geometry (`AnchorPointToPixel`, `ClipLineToRect`) and the style painters, and the
// smaller painters `DrawLineOnScreen` (a finished, picked or pasted line on the chart surface,
// mirrored on the silhouette), `DrawLineOnSilhouette` (the silhouette's look of a line) and
// `DrawLineBetweenCells` (a plain segment).
//
// Colour modes of `LineDrawParams::iColorMode`: -1 the fabric colour of the active window's
// view (a fabric of -1, none, paints as white), 0 black in the record's style, 1 black solid,
// 2 white solid, 3 the first floss colour of the colour-key line entry the record's entry field
// names (white without colour), solid; any other value black in the record's style. Modes 1 to
// 3 set the caller's entry field to 0.
#include <cstddef>
#include <cstdint>

#include "document/Geometry.h"
#include "engine/ChartView.h"
#include "engine/ElementRecords.h"
#include "platform/Canvas.h"
#include "platform/Picture.h"

namespace gmh::chartwindow {

struct LineDrawParams {
    float fAngle = 0.0f;        // written: direction angle of the line in radians
    float fSizeFactor = 1.0f;   // the line entry's size factor
    float fWidthFactor = 1.0f;  // the line entry's width factor
    float fPenFactor = 0.4f;    // 0.4 chart surface and ColorBox, 1.0 silhouette
    int32_t lClipLeft = 0;      // clip rectangle in pixels, edges included
    int32_t lClipTop = 0;
    int32_t lClipRight = 0;
    int32_t lClipBottom = 0;
    int32_t iPixelEnds = 0;     // 1: the record's columns and rows are pixel x and y
    int32_t iStyleCell = 0;     // cell size the styles base their sizes on
    int32_t iAnchorCellWidth = 0;
    int32_t iAnchorCellHeight = 0;
    int32_t iColorMode = 0;
    int32_t iAnchorOffset = 0;  // half of it is added to both coordinates of a converted point
};
static_assert(sizeof(LineDrawParams) == 56);
static_assert(offsetof(LineDrawParams, iAnchorOffset) == 52);

// Line style codes.
inline constexpr int32_t kLineStyleCount = 18;

void DrawStyledLine(Canvas& dc, LineRecord& line, LineDrawParams& params);

// Pixel position of a cell point in cells of the given size, plus half the offset.
void AnchorPointToPixel(const CellPoint& point, IntPoint& pixel, int32_t cellWidth, int32_t cellHeight,
                        int32_t offset);

// Clips the segment to the rectangle (edges included); a segment wholly on one side of it
// becomes (0, 0)-(0, 0).
struct ClipRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};
void ClipLineToRect(IntPoint& start, IntPoint& end, const ClipRect& rect);

// One style painter: the pixel line (columns and rows hold pixels, entry field the style).
void PaintLineStyle(Canvas& dc, LineRecord& pixelLine, Rgb colour, LineDrawParams& params);
// The same, leaving out the marks that cannot reach the rectangle `near` (none left out when
// it is null).
void PaintLineStyleNear(Canvas& dc, LineRecord& pixelLine, Rgb colour, LineDrawParams& params, const ClipRect* near);

// DrawStyledLine for a caller that will keep only the pixels inside `near` (its canvas is
// clipped there): marks that cannot reach it are not painted. The pixels inside are those of
// DrawStyledLine.
void DrawStyledLineNear(Canvas& dc, LineRecord& line, LineDrawParams& params, const ClipRect* near);

// A line whose cell points are relative to the view origin, in the active window's cell size
// and the style of its colour-key entry, black, or in the fabric colour when erasing; also a
// plain black line on the silhouette while that is shown.
void DrawLineOnScreen(const LineRecord& line, Canvas& dc, int16_t erase);

// A line at absolute cells on the silhouette picture (one pixel a cell): black, in the plain
// style 0, with its line style's size and width factors, clipped to the picture.
void DrawLineOnSilhouette(Picture& silhouette, const LineRecord& line, float sizeFactor, float widthFactor);

// A solid line between the pixel positions of the line's cell points in the view, in copy-pen
// mode; 1 pixel wide below cell size 10, else the view's line width. The canvas's drawing mode
// and pen are restored afterwards.
void DrawLineBetweenCells(const LineRecord& line, Rgb colour, Canvas& dc, const ChartView& view);

} // namespace gmh::chartwindow

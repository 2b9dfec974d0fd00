/*
 * Builds the status strings from view fields and key colours, and resolves a pointer in two steps.
 * PointerAt turns surface pixels into a visible cell and then a blackboard cell;
 * SymbolUnderPointer takes pixels inside one cell and picks the symbol byte of the part they hit.
 * The functions keep no state and work from their arguments alone.
 */
#include "chartwindow/StatusTexts.h"

#include "platform/BasicNumerics.h"
#include "platform/qt/TextConvert.h"

namespace gmh::chartwindow {

namespace {
QString bytesText(const uint8_t* bytes, size_t n)
{
    // The length is passed explicitly, so a fixed-width field needs no terminating NUL.
    return qt::FromAnsi(std::string_view(reinterpret_cast<const char*>(bytes), n));
}
} // namespace

QString ColorText(const ColorKeyColor& color)
{
    if (color.red < 0)
        return QString::fromLatin1(kNoColorAssigned);
    return bytesText(color.number, sizeof color.number) + bytesText(color.shortName, sizeof color.shortName);
}

QString GraphSizeText(const ChartView& view)
{
    int32_t w = 0, h = 0;
    // An iUsedLeft of -1 marks an empty used box. Both edges belong to the box, hence the + 1:
    // left 3 and right 12 give a width of 10.
    if (view.iUsedLeft != -1) {
        w = view.iUsedRight - view.iUsedLeft + 1;
        h = view.iUsedBottom - view.iUsedTop + 1;
    }
    return QStringLiteral("sz:%1wX%2h").arg(w).arg(h);
}

QString FabricText(const ChartView& view)
{
    const auto& name = view.FabricEntry.shortName;
    if (name[0] == 0)
        return QString();
    return bytesText(name, sizeof name);
}

PointerPosition PointerAt(float x, float y, const ChartView& view)
{
    PointerPosition p;
    p.row = IntDiv(CLng(y), view.iCellHeight);
    p.column = IntDiv(CLng(x), view.iCellWidth);
    p.onSurface = p.column >= 0 && p.row >= 0;
    // Visible cells count from the scroll position: with iFirstCol 20, visible column 3 is chart
    // column 23.
    p.chartColumn = view.iFirstCol + p.column;
    p.chartRow = view.iFirstRow + p.row;
    p.onChart = p.onSurface && p.chartColumn >= 0 && p.chartRow >= 0 && p.chartColumn < view.iBlackboardWidth &&
                p.chartRow < view.iBlackboardHeight;
    return p;
}

QString PositionText(int32_t row, int32_t column)
{
    return QStringLiteral("R:%1 C:%2").arg(row).arg(column);
}

uint8_t SymbolUnderPointer(const SymbolCell& cell, int32_t px, int32_t py, const ChartView& view)
{
    const int32_t w = view.iCellWidth, hw = view.iHalfCellWidth, hh = view.iHalfCellHeight;
    int part = 0;
    switch (cell.shape) {
    case kShapeFull: part = 0; break;
    case kShapeDiagHalvesTLBR: part = py < px ? 1 : 0; break;
    case kShapeDiagHalvesBLTR: part = py >= w - px ? 1 : 0; break;
    case kShapeDiagQuarters:
        // With w 10, the point (7, 2) lies right of the falling diagonal and 7 + 2 <= 10, so it
        // hits part 0; (9, 5) sums to 14 and hits part 2.
        if (px > py)
            part = px + py <= w ? 0 : 2;
        else
            part = px + py <= w ? 1 : 3;
        break;
    case kShapeLeftRight: part = px > hw ? 1 : 0; break;
    case kShapeTopBottom: part = py > hh ? 1 : 0; break;
    case kShapeSquareQuarters: part = (py >= hh ? 2 : 0) + (px >= hw ? 1 : 0); break;
    default: return 0;
    }
    return cell.part[static_cast<size_t>(part)];
}

} // namespace gmh::chartwindow

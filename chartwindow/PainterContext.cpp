/*
 * Answers a painter's questions about chart data from ActiveGraph and from the tables ChartViews
 * and ChartHeaders, which are indexed by slot. Without an active chart, or with a slot out of
 * range, the accessors return an empty value, -1, 0 or null instead of reaching into the data.
 * ActivePainterContext hands out the installed context, or a shared default one while none is
 * installed.
 */
#include "chartwindow/PainterContext.h"

#include "document/ChartHeader.h"
#include "document/ChartObject.h"
#include "document/ColorKey.h"
#include "document/ViewRecords.h"

namespace gmh::chartwindow {

namespace {

PainterContext* installed = nullptr;

bool IsSlot(int32_t slot) { return slot >= 0 && slot < kSlotCount; }

} // namespace

int32_t PainterContext::graphHandle() const { return ActiveGraph ? ActiveGraph->GraphHandle() : -1; }

int32_t PainterContext::chartSymbol(int32_t entry) const
{
    return ActiveGraph ? ActiveGraph->ColorKey().ChartSymbol(entry) : 0;
}

ColorKeyColor PainterContext::symbolFloss(int32_t entry) const
{
    return ActiveGraph ? ActiveGraph->ColorKey().GetSymbolFloss(entry) : ColorKeyColor::empty();
}

ColorKeyColor PainterContext::lineFloss(int32_t entry) const
{
    return ActiveGraph ? ActiveGraph->ColorKey().GetLineFloss(entry) : ColorKeyColor::empty();
}

LineStyleEntry PainterContext::keyLine(int32_t entry) const
{
    if (!ActiveGraph)
        return {};
    const KeyLine line = ActiveGraph->ColorKey().GetKeyLine(entry);
    return {line.style, line.factor1, line.factor2};
}

int32_t PainterContext::countSpecials() const { return ActiveGraph ? ActiveGraph->iCountSpecials() : -1; }

SpecialRecord PainterContext::special(int32_t index) const
{
    return ActiveGraph ? ActiveGraph->GetSpecial(index) : SpecialRecord{};
}

int32_t PainterContext::countPatterns() const { return ActiveGraph ? ActiveGraph->iCountPatterns() : -1; }

PatternRecord PainterContext::pattern(int32_t index) const
{
    return ActiveGraph ? ActiveGraph->GetPattern(index) : PatternRecord{};
}

const ChartView* PainterContext::activeView() const
{
    // Without an active chart the handle is -1, which IsSlot refuses, so the table is never
    // indexed with it. The result points into ChartViews itself, so later changes to that view
    // show through it.
    const int32_t slot = graphHandle();
    return IsSlot(slot) ? &ChartViews[static_cast<size_t>(slot)] : nullptr;
}

FontLibraryLayout PainterContext::fontLibrary(int32_t slot) const
{
    // The slot comes from the caller and need not be the active chart's, hence its own range test.
    if (!IsSlot(slot))
        return {};
    const ChartHeader& h = ChartHeaders[static_cast<size_t>(slot)];
    return {h.iGlyphWidth, h.iGlyphHeight, h.iFirstChar, h.iLastChar};
}

PainterContext& ActivePainterContext()
{
    static PainterContext documentOnly;
    return installed ? *installed : documentOnly;
}

// Only the pointer is kept: the context must outlive its installation, and null brings back the
// default.
void InstallPainterContext(PainterContext* context) { installed = context; }

} // namespace gmh::chartwindow

/*
 * Brackets one chart edit: the constructor shows the hourglass, MarkChanged records that there is
 * something to repaint, and the destructor repaints and then takes the hourglass away.
 */
#include "editing/EditTransaction.h"

#include "editing/EditingHooks.h"
#include "editing/SnapshotStep.h"
#include "engine/ChartView.h"

namespace gmh {

EditTransaction::EditTransaction(CGMGraph& graph, ChartView& view, std::string title, Options options)
    : graph_(graph), view_(view), title_(std::move(title)), options_(options)
{
    if (options_.hourglass)
        CurrentEditingHooks().busy(true);
}

EditTransaction::~EditTransaction()
{
    EditingHooks& hooks = CurrentEditingHooks();
    // MarkKeyChanged alone repaints nothing; it only picks the wider repaint once MarkChanged has
    // been called.
    if (changed_ && options_.repaint != Repaint::None) {
        if (keyChanged_)
            hooks.RepaintChart();
        else
            hooks.GraphPaint();
        if (options_.repaint == Repaint::ChartAndSilhouette)
            hooks.DrawSilhouette();
    }
    if (options_.hourglass)
        hooks.busy(false);
}

bool EditTransaction::TakeSnapshot() { return SnapshotStep(graph_, title_); }

void EditTransaction::MarkChanged()
{
    changed_ = true;
    view_.iModified = -1;
}

} // namespace gmh

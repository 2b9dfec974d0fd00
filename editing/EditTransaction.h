#pragma once
// One editing command's change of a chart, as a scope object that every command uses the same
// way:
//
//     EditTransaction edit(graph, view, "Auto Backstitch");
//     if (!edit.TakeSnapshot())
//         return;                 // the user chose to keep the chart as it is
//     ... change the chart ...
//     edit.MarkChanged();         // at the step where the command's rules mark the chart
//
// The scope shows the hourglass for its lifetime when asked, and when it ends, normally or by
// an exception, it repaints the window as asked if the chart was marked changed, and takes the
// hourglass away again. Commands that record their own undo entries instead of a snapshot
// (the line eraser) simply do not call TakeSnapshot. The window is reached through the
// installed EditingHooks.
#include <string>

namespace gmh {

class CGMGraph;
struct ChartView;

class EditTransaction {
public:
    // What the window gets when a changed chart is left. None suits commands whose caller
    // repaints (a mouse press repaints after its tool has run).
    enum class Repaint { None, Chart, ChartAndSilhouette };
    struct Options {
        Repaint repaint = Repaint::None;
        bool hourglass = false;
    };

    EditTransaction(CGMGraph& graph, ChartView& view, std::string title, Options options);
    EditTransaction(CGMGraph& graph, ChartView& view, std::string title)
        : EditTransaction(graph, view, std::move(title), Options{})
    {
    }
    ~EditTransaction();
    EditTransaction(const EditTransaction&) = delete;
    EditTransaction& operator=(const EditTransaction&) = delete;

    // The snapshot step under the command's title (editing/SnapshotStep.h): false when the
    // command must stop with the chart unchanged.
    [[nodiscard]] bool TakeSnapshot();
    // The chart now differs from what was saved: its window's modified flag is set at once, and
    // the repaint asked for follows when the scope ends.
    void MarkChanged();
    bool changed() const { return changed_; }
    // The color key gained or lost entries: the repaint asked for takes the color strip along.
    void MarkKeyChanged() { keyChanged_ = true; }

    CGMGraph& graph() const { return graph_; }
    ChartView& view() const { return view_; }
    const std::string& title() const { return title_; }

private:
    CGMGraph& graph_;
    ChartView& view_;
    std::string title_;
    Options options_;
    bool changed_ = false;
    bool keyChanged_ = false;
};

} // namespace gmh

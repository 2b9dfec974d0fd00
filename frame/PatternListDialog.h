#pragma once
// The "Edit Pattern List" dialog (`PatternList`): the patterns of the active chart in a sorted
// list whose item data is each pattern's index in the chart, with Rename, Delete and OK. Every
// rename and delete takes effect in the chart at once (editing/NamedPatterns.h); there is no
// Cancel. OK and Esc close it, and so does the deletion of the last pattern.
//
// The commands that reach it ("ToolEditPatternList") first refuse a chart that is no pattern
// library or has no patterns, show it through ShowPatternList, and repaint the chart afterwards.
#include <QDialog>

#include "document/ChartObject.h"
#include "document/ViewRecords.h"

class QListWidget;

namespace gmh::frame {

class PatternList : public QDialog {
public:
    // `graph` and `view`: the active chart window's chart and view.
    PatternList(CGMGraph& graph, ChartView& view, QWidget* parent = nullptr);

private:
    void Form_Load();
    void Rename_Click();
    void Delete_Click();
    // The selected item's pattern index; -1 when none is selected.
    int32_t selectedIndex() const;

    CGMGraph& graph_;
    ChartView& view_;
    QListWidget* list_ = nullptr;
};

// Shows PatternList modal, centred on the screen.
void ShowPatternList(CGMGraph& graph, ChartView& view, QWidget* parent = nullptr);

} // namespace gmh::frame

#pragma once
// The colored floss list that the key editor, the floss table editor and the fabric dialog show:
// one row per floss color, its number and short name in two columns, the whole row painted in
// the color with black or white text by its luminance. The selected row keeps its color and is
// marked by a frame, so the color stays visible while it is chosen.
//
// Rows are addressed by their position, 0 to RowCount() - 1. Texts are single-byte
// (Windows-1252); a row text holds the two columns separated by a tab.
#include <QTreeWidget>
#include <cstdint>
#include <string>

#include "document/FlossEntry.h"
#include "platform/Canvas.h"

namespace gmh::colorkey {

class FlossColorList : public QTreeWidget {
    Q_OBJECT
public:
    explicit FlossColorList(QWidget* parent = nullptr);

    // Appends a row and answers its position (also kept as NewIndex()).
    int32_t AddRow(const std::string& text, Rgb color, Rgb textColor);
    int32_t NewIndex() const { return newIndex_; }
    void Clear();
    // Out-of-range rows are ignored by the setters and answer empty values.
    void RemoveRow(int32_t row);
    void SetRowText(int32_t row, const std::string& text);
    std::string RowText(int32_t row) const;
    void SetRowColor(int32_t row, Rgb color, Rgb textColor);
    Rgb RowColor(int32_t row) const;
    Rgb RowTextColor(int32_t row) const;
    int32_t RowCount() const;
    // The selected row, -1 for none; selecting scrolls the row into view (-1 clears).
    int32_t SelectedRow() const;
    void SetSelectedRow(int32_t row);
    // The first row shown at the top.
    int32_t TopRow() const;
    void SetTopRow(int32_t row);
    // Off while many rows change, so the list repaints once at the end.
    void SetRedraw(bool on) { setUpdatesEnabled(on); }

signals:
    void rowClicked(int32_t row);
    void rowDoubleClicked(int32_t row);

private:
    QTreeWidgetItem* item(int32_t row) const;
    int32_t newIndex_ = -1;
};

// The row text of a floss color: its number trimmed, a tab, its short name as stored.
std::string FlossRowText(const FlossEntry& entry);
// Black on a color of luminance 75 or more, white below.
Rgb FlossRowTextColor(const FlossEntry& entry);

// Refills the list with the current floss table in display order. A failure is reported
// under `title`, `detailed` with the error's description, source and the step reached
// ("load C3"), otherwise with its number alone; the rows added so far stay. False after a
// failure.
bool FillFlossColorList(FlossColorList& list, const std::string& title, bool detailed = true);

} // namespace gmh::colorkey

/*
 * Builds and runs a modal dialog that edits the glyph cell size and character spacing of the
 * active chart. The constructor creates the controls and then loads the chart's values into them,
 * remembering the chart's slot for later. Text goes through ClampLibraryParm whenever a box loses
 * the focus and again on OK, which hands the numbers to ChangeGlyphGeometry and closes the dialog
 * only if that succeeds.
 */
#include "import/FontLibraryOptions.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "chartwindow/ChartWindow.h"
#include "document/ChartHeader.h"
#include "document/ViewRecords.h"
#include "import/GlyphGrid.h"
#include "platform/qt/DialogPlacement.h"

namespace gmh::imports {

namespace {

// A line edit that runs the dialog's clamp when it loses the focus.
class ParmBox : public QLineEdit {
public:
    ParmBox(FontLibraryOptions* dialog, int index) : QLineEdit(dialog), dialog_(dialog), index_(index) {}

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        // The base class finishes its own focus handling first; the clamp then replaces the text.
        QLineEdit::focusOutEvent(event);
        dialog_->Parms_LostFocus(index_);
    }

private:
    // Kept separately because adding the box to a form layout makes the group box its parent, so
    // the parent would not lead back to the dialog.
    FontLibraryOptions* dialog_;
    int index_;
};

} // namespace

FontLibraryOptions::FontLibraryOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName("FontLibraryOptions");
    buildControls();
    Form_Load();
}

void FontLibraryOptions::buildControls()
{
    setWindowTitle("Font Library Properties");
    auto* layout = new QVBoxLayout(this);
    auto* cell = new QGroupBox("Cell Size", this);
    auto* cellForm = new QFormLayout(cell);
    auto* spacing = new QGroupBox("Spacing", this);
    auto* spacingForm = new QFormLayout(spacing);
    const char* captions[3] = {"Height", "Width", "Character spacing"};
    for (int i = 0; i < 3; ++i) {
        Parms[i] = new ParmBox(this, i);
        Parms[i]->setObjectName(QString("Parms%1").arg(i));
        (i < 2 ? cellForm : spacingForm)->addRow(captions[i], Parms[i]);
    }
    layout->addWidget(cell);
    layout->addWidget(spacing);
    auto* buttons = new QHBoxLayout;
    OK = new QPushButton("OK", this);
    OK->setObjectName("OK");
    OK->setDefault(true);
    Cancel = new QPushButton("Cancel", this);
    Cancel->setObjectName("Cancel");
    // Without this, Cancel would become the default button while it has the focus, and Enter would
    // no longer mean OK.
    Cancel->setAutoDefault(false);
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    layout->addLayout(buttons);
    setTabOrder(Parms[0], Parms[1]);
    setTabOrder(Parms[1], Parms[2]);
    setTabOrder(Parms[2], Cancel);
    setTabOrder(Cancel, OK);
    connect(OK, &QPushButton::clicked, this, &FontLibraryOptions::OK_Click);
    connect(Cancel, &QPushButton::clicked, this, &FontLibraryOptions::Cancel_Click);
}

void FontLibraryOptions::Form_Load()
{
    if (const chartwindow::ChartWindow* window = chartwindow::ActiveChartWindow())
        iChartSlot = window->iInstance;
    qt::PlaceDialog(*this);
    // With no active chart window the slot stays -1 and the boxes stay empty.
    if (iChartSlot < 0)
        return;
    const ChartHeader& header = ChartHeaders.at(static_cast<size_t>(iChartSlot));
    Parms[0]->setText(QString::number(header.iGlyphHeight));
    Parms[1]->setText(QString::number(header.iGlyphWidth));
    Parms[2]->setText(QString::number(header.iCharSpacing));
}

void FontLibraryOptions::Parms_LostFocus(int index)
{
    Parms[index]->setText(QString::number(ClampLibraryParm(index, Parms[index]->text().toStdString())));
}

void FontLibraryOptions::OK_Click()
{
    int32_t values[3] = {};
    for (int i = 0; i < 3; ++i) {
        // Enter can trigger OK while a box still has the focus, so its text may not have been
        // clamped yet.
        Parms_LostFocus(i);
        values[i] = ClampLibraryParm(i, Parms[i]->text().toStdString());
    }
    chartwindow::ChartWindow* window = chartwindow::ActiveChartWindow();
    if (iChartSlot < 0 || !window)
        return;
    const auto slot = static_cast<size_t>(iChartSlot);
    // Read before the change, because ChangeGlyphGeometry overwrites both header fields.
    const int32_t w0 = ChartHeaders[slot].iGlyphWidth, h0 = ChartHeaders[slot].iGlyphHeight;
    // Width goes before height here, the reverse of the box order, hence index 1 before index 0.
    // On false the dialog stays open with the entered values, so another size can be tried.
    if (!ChangeGlyphGeometry(window->GMGraph(), ChartViews[slot], ChartHeaders[slot], values[1], values[0], values[2]))
        return;
    // A change of spacing alone moves no glyph blocks and skips the repaint.
    if (values[1] != w0 || values[0] != h0)
        window->GraphPaint();
    accept();
}

void ShowFontLibraryOptions(QWidget* parent)
{
    FontLibraryOptions dialog(parent);
    dialog.exec();
}

} // namespace gmh::imports

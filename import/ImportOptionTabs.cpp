// The import window's option tabs: effects and the noise filter with their preview, the rotation
// angle with its preview, committing previews into the working picture, the requested size in
// inches or squares, the number of colors and the floss table.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "colorkey/FlossTableChoice.h"
#include "colorkey/FlossTables.h"
#include "controls/VetoTabWidget.h"
#include "import/ConvertImageToChart.h"
#include "import/Despeckle.h"
#include "import/ImportOptionRules.h"
#include "import/ImportWindow.h"
#include "platform/BasicNumerics.h"
#include "platform/FixedText.h"
#include "platform/qt/TextConvert.h"
#include "platform/qt/WaitCursor.h"

namespace gmh::imports {

namespace {

std::string TextOf(const QLineEdit* box) { return box->text().toStdString(); }
void SetText(QLineEdit* box, const std::string& text) { box->setText(QString::fromStdString(text)); }

// Fills `options` with new radio buttons whose position is also their id in the group and the end
// of their object name, as in "Noise2". The group makes them exclusive among themselves and
// belongs to `owner`. Button 0 is checked here, before a caller can connect anything, so building
// a tab triggers no click or toggle handler.
template <size_t N>
void OptionGroup(QWidget* owner, QLayout* into, std::array<QRadioButton*, N>& options, const char* name,
                 const std::array<const char*, N>& captions)
{
    auto* group = new QButtonGroup(owner);
    for (size_t i = 0; i < N; ++i) {
        options[i] = new QRadioButton(captions[i]);
        options[i]->setObjectName(QString("%1%2").arg(name).arg(i));
        group->addButton(options[i], static_cast<int>(i));
        into->addWidget(options[i]);
    }
    options[0]->setChecked(true);
}

template <size_t N>
QGroupBox* FramedOptions(QWidget* owner, const char* frame, std::array<QRadioButton*, N>& options, const char* name,
                         const std::array<const char*, N>& captions)
{
    auto* box = new QGroupBox(frame);
    auto* layout = new QVBoxLayout(box);
    OptionGroup(owner, layout, options, name, captions);
    return box;
}

// The text goes in through the constructor, so a textChanged handler connected later does not run
// for it.
QLineEdit* Box(const char* name, const char* text = "")
{
    auto* box = new QLineEdit(text);
    box->setObjectName(name);
    return box;
}

} // namespace

// --- Building the tabs -------------------------------------------------------------------------

void Import2::buildOptionTabs()
{
    // BeforeTabClick compares the tab being left with kEffectsTab and kAdjustTab, so the order of
    // these calls has to agree with those constants.
    ImportOptions->addTab(buildSizeTab(), "Size");
    ImportOptions->addTab(buildEffectsTab(), "Effects");
    ImportOptions->addTab(buildAdjustTab(), "Adjust");
    ImportOptions->addTab(buildFlossTab(), "Floss");
    ImportOptions->setBeforeTabClick([this](int leaving, int chosen) { return BeforeTabClick(leaving, chosen); });
    // The filter goes on last because the boxes exist only once their tabs are built. A box added
    // here also needs its branch in eventFilter.
    for (QWidget* box : {static_cast<QWidget*>(EffectNo), static_cast<QWidget*>(RotateText),
                         static_cast<QWidget*>(ScaleSize[0]), static_cast<QWidget*>(ScaleSize[1]),
                         static_cast<QWidget*>(NoColors)})
        box->installEventFilter(this);
}

QWidget* Import2::buildSizeTab()
{
    auto* tab = new QWidget;
    auto* layout = new QGridLayout(tab);
    auto* units = new QVBoxLayout;
    // The position is the unit everywhere in this class: 0 for inches, 1 for squares.
    // ResizeOpt_Click and CurrentSettings depend on it.
    OptionGroup(this, units, ResizeOpt, "ResizeOpt", {"Resize in inches", "Resize in grids"});
    // Squares first: a new picture fills the boxes with its own size in pixels. The aspect box
    // starts unchecked, so that both boxes can be typed freely.
    ResizeOpt[1]->setChecked(true);
    layout->addLayout(units, 0, 0, 1, 2);
    const char* labels[] = {"Width", "Height"};
    for (int i = 0; i < 2; ++i) {
        ScaleSize[i] = Box(i == 0 ? "ScaleSize0" : "ScaleSize1");
        layout->addWidget(new QLabel(labels[i]), 1 + i, 0);
        layout->addWidget(ScaleSize[i], 1 + i, 1);
        connect(ScaleSize[i], &QLineEdit::textChanged, this, [this, i] { ScaleSize_Change(i); });
    }
    FabricCount = new QComboBox;
    FabricCount->setObjectName("FabricCount");
    // Counts outside the list can be typed, so the count is read as text and not by its row.
    FabricCount->setEditable(true);
    for (const char* count : {"10", "12", "14", "16", "18", "20", "22", "24"})
        FabricCount->addItem(count);
    FabricCount->setCurrentText("10");
    layout->addWidget(new QLabel("Fabric Count"), 3, 0);
    layout->addWidget(FabricCount, 3, 1);
    AspectQuestion = new QCheckBox(" Maintain Aspect Ratio");
    AspectQuestion->setObjectName("AspectQuestion");
    layout->addWidget(AspectQuestion, 4, 0, 1, 2);
    layout->setRowStretch(5, 1);
    // A switch of units converts the boxes once, when the other unit becomes the chosen one.
    for (int i = 0; i < 2; ++i)
        connect(ResizeOpt[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                ResizeOpt_Click(i);
        });
    return tab;
}

QWidget* Import2::buildEffectsTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    OptionGroup(this, layout, EffectOpt, "EffectOpt", {"Sharpen", "Brightness", "Contrast", "Saturation"});
    // Unlike toggled, clicked is not emitted when code calls setChecked. Code that checks one of
    // these buttons, or a noise button below, has to call the handler itself, as loadOptionTabs
    // and ApplyEffects do.
    for (int i = 0; i < 4; ++i)
        connect(EffectOpt[i], &QRadioButton::clicked, this, [this, i] { EffectOpt_Click(i); });
    EffectSlider = new QScrollBar(Qt::Horizontal);
    EffectSlider->setObjectName("EffectSlider");
    EffectSlider->setRange(kEffectMinimum, kEffectMaximum);
    // A dragged thumb changes the amount where it is let go: each preview filters the whole picture.
    EffectSlider->setTracking(false);
    layout->addWidget(EffectSlider);
    EffectNo = Box("EffectNo", "0");
    layout->addWidget(EffectNo);
    // Slider and box drive each other: a new slider value runs PreviewEffects, which writes the
    // box, and the box's change sets the slider again. The circle ends there, because setting a
    // scroll bar to the value it already has emits nothing.
    connect(EffectSlider, &QScrollBar::valueChanged, this, &Import2::PreviewEffects);
    connect(EffectNo, &QLineEdit::textChanged, this, &Import2::EffectNo_Change);
    layout->addWidget(FramedOptions(this, "Noise Reduction", Noise, "Noise", {"None", "Median", "Average"}));
    for (int i = 0; i < 3; ++i)
        connect(Noise[i], &QRadioButton::clicked, this, [this, i] { Noise_Click(i); });
    layout->addStretch(1);
    return tab;
}

QWidget* Import2::buildAdjustTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* rotate = new QHBoxLayout;
    rotate->addWidget(new QLabel("Rotate"));
    RotateText = Box("RotateText", "0");
    rotate->addWidget(RotateText);
    auto* upDown = new QWidget;
    upDown->setObjectName("RotateUpDown");
    auto* arrows = new QVBoxLayout(upDown);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    // `b` refers to the window's own member pointer, so each call both makes the button and stores
    // it there.
    auto arrow = [&](QToolButton*& b, const char* name, Qt::ArrowType type, void (Import2::*click)()) {
        b = new QToolButton;
        b->setObjectName(name);
        b->setArrowType(type);
        b->setFixedSize(18, 12);
        arrows->addWidget(b);
        connect(b, &QToolButton::clicked, this, click);
    };
    arrow(RotateUp, "RotateUp", Qt::UpArrow, &Import2::RotateUpDown_UpClick);
    arrow(RotateDown, "RotateDown", Qt::DownArrow, &Import2::RotateUpDown_DownClick);
    rotate->addWidget(upDown);
    layout->addLayout(rotate);
    DespeckleImage = new QPushButton("Despeckle");
    DespeckleImage->setObjectName("DespeckleImage");
    connect(DespeckleImage, &QPushButton::clicked, this, &Import2::DespeckleImage_Click);
    layout->addWidget(DespeckleImage);
    auto* colors = new QHBoxLayout;
    colors->addWidget(new QLabel("Number of colors"));
    NoColors = Box("NoColors", "108");
    colors->addWidget(NoColors);
    layout->addLayout(colors);
    layout->addWidget(FramedOptions(this, "Color Match Method", ColorMatch, "ColorMatch",
                                    {"Unadjusted", "Adjusted for eye sensitivity"}));
    layout->addWidget(FramedOptions(this, "Color Reduction Method", ReductionMethod, "ReductionMethod",
                                    {"Popularity", "Diversity"}));
    layout->addWidget(FramedOptions(this, "Color Comparison Method", ComparisonMethod, "ComparisonMethod",
                                    {"Difference", "Variance"}));
    layout->addStretch(1);
    return tab;
}

QWidget* Import2::buildFlossTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* frame = new QGroupBox("Select Floss Table");
    auto* inFrame = new QVBoxLayout(frame);
    FlossCompany = new QComboBox;
    FlossCompany->setObjectName("FlossCompany");
    inFrame->addWidget(FlossCompany);
    // Only a choice by the user emits activated. Filling the list or setting its row from code
    // does not come back to FlossCompany_Click.
    connect(FlossCompany, &QComboBox::activated, this, &Import2::FlossCompany_Click);
    layout->addWidget(frame);
    layout->addStretch(1);
    return tab;
}

void Import2::loadOptionTabs()
{
    for (auto& range : iEffectRange)
        range = {kEffectMinimum, kEffectMaximum};
    // With no current effect, the EffectOpt_Click below does not store the slider's old position
    // as an effect's amount.
    iCurrentEffect = -1;
    EffectOpt[0]->setChecked(true);
    EffectOpt_Click(0);
    FlossCompany->clear();
    // iFlossTableLast is the last valid index, not a count. Rows are added in table order, so a
    // table's index is also its row, which setCurrentIndex relies on here and in
    // FlossCompany_Click.
    for (int32_t i = 0; i <= iFlossTableLast; ++i)
        FlossCompany->addItem(qt::FromAnsi(FixedBytesToString(FlossTables.at(static_cast<size_t>(i)).TableName)));
    if (iFlossTableCur >= 0 && iFlossTableCur <= iFlossTableLast)
        FlossCompany->setCurrentIndex(iFlossTableCur);
}

bool Import2::eventFilter(QObject* watched, QEvent* event)
{
    // Focus that leaves with the whole window (a message box, another program) is not a box
    // being left.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A popup, such as the box's own context menu, also takes the focus for a while; the text
        // under edit must not be rewritten then.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == EffectNo)
                EffectNo_LostFocus();
            else if (watched == RotateText)
                RotateText_LostFocus();
            else if (watched == ScaleSize[0])
                ScaleSize_LostFocus(0);
            else if (watched == ScaleSize[1])
                ScaleSize_LostFocus(1);
            else if (watched == NoColors)
                NoColors_LostFocus();
        }
    }
    // The event is passed on after the handler, so the box still does its own work on losing the
    // focus.
    return QMainWindow::eventFilter(watched, event);
}

// --- Effects -----------------------------------------------------------------------------------

void Import2::showDisplayPicture(IndexedImage picture)
{
    // The views are laid out after the picture is in place, since a rotated picture can differ in
    // size from the one before.
    DisplayImage->setPicture(std::move(picture));
    LayoutImageViews();
}

void Import2::PreviewEffects()
{
    // The slider holds the amount and the box is rewritten from it, so "1500" typed in the box
    // becomes 1000 as soon as the slider has moved to its end.
    const int32_t amount = EffectSlider->value();
    EffectNo->setText(QString::number(amount));
    if (iCurrentEffect >= 0)
        iEffectValue[static_cast<size_t>(iCurrentEffect)] = amount;
    qt::WaitCursor wait;
    // Every preview starts again from WorkingImage, so going from 100 to 200 sharpens the working
    // picture by 200 and not the preview already sharpened. All four amounts take part, not just
    // the current one, and the noise filter runs on their result. WorkingImage itself changes only
    // when ApplyEffects takes the preview over.
    IndexedImage picture = WorkingImage;
    picture.sharpen(iEffectValue[0]);
    picture.brightness(iEffectValue[1]);
    picture.contrast(iEffectValue[2]);
    picture.saturation(iEffectValue[3]);
    if (Noise[1]->isChecked())
        picture.medianFilter3();
    else if (Noise[2]->isChecked())
        picture.averageFilter3();
    showDisplayPicture(std::move(picture));
}

void Import2::EffectOpt_Click(int index)
{
    // The amount of the effect being left is saved while iCurrentEffect still names it.
    if (iCurrentEffect >= 0)
        iEffectValue[static_cast<size_t>(iCurrentEffect)] = EffectSlider->value();
    // This must come before the slider is touched, because setValue can run PreviewEffects, which
    // stores the slider's value under iCurrentEffect. Going from Sharpen at 300 to Contrast at 0
    // moves the slider to 0; with the old index still set, that 0 would replace the 300.
    iCurrentEffect = index;
    const auto& range = iEffectRange[static_cast<size_t>(index)];
    EffectSlider->setMaximum(range[1]);
    EffectSlider->setMinimum(range[0]);
    // A page is a twentieth of the range: for -1000..1000 it is 2000 / 20 = 100.
    EffectSlider->setPageStep(IntDiv(std::abs(range[1]) + std::abs(range[0]), 20));
    EffectSlider->setValue(iEffectValue[static_cast<size_t>(index)]);
    // The box is written here as well, because a slider already at the right value emits nothing
    // and PreviewEffects then does not run.
    EffectNo->setText(QString::number(iEffectValue[static_cast<size_t>(index)]));
}

void Import2::EffectNo_Change()
{
    // A text that stands for the present amount leaves the slider and the box alone. That lets a
    // negative number be started: "-" typed at 0 still reads as 0 and stays in the box.
    EffectSlider->setValue(EffectAmount(TextOf(EffectNo)));
}

void Import2::EffectNo_LostFocus()
{
    // Replaces what typing could leave behind, such as a lone "-", by the amount it stands for.
    // The slider already has that value, so no new preview is made.
    EffectNo->setText(QString::number(EffectAmount(TextOf(EffectNo))));
}

// PreviewEffects reads the choice from the buttons, so the index is not needed.
void Import2::Noise_Click(int)
{
    PreviewEffects();
}

void Import2::ApplyEffects()
{
    // The preview on display becomes the working picture as it is; no filter is run again to
    // commit it.
    WorkingImage = DisplayImage->picture();
    // The amounts are cleared before the box is emptied, because that can run PreviewEffects on
    // the new WorkingImage, which would apply the other effects a second time.
    iEffectValue.fill(0);
    // Emptying the box brings the slider back to 0, which shows the new working picture once.
    EffectNo->setText("");
    Noise[0]->setChecked(true);
    // Checking the button from code emits no click, hence the direct call. It also writes "0" back
    // into the box when only a noise filter was applied: the slider was at 0 then, so emptying the
    // box moved nothing.
    Noise_Click(0);
    showDisplayPicture(WorkingImage);
    readWorkingPalette();
}

// --- Rotation ----------------------------------------------------------------------------------

void Import2::PreviewRotation()
{
    const int64_t angle = CLng(Val(TextOf(RotateText)));
    // Each preview turns the unrotated WorkingImage, so stepping from 5 to 10 shows 10 degrees and
    // not 15.
    IndexedImage picture = WorkingImage;
    // The angle is passed in hundredths of a degree, 45 as 4500. Taking the remainder first keeps
    // the product within ±35900, well inside 32 bits.
    picture.rotate(static_cast<int32_t>((angle % 360) * 100), false, 0xFFFFFFFFu);
    showDisplayPicture(std::move(picture));
}

void Import2::ApplyRotation()
{
    // Nothing is rotated here: the picture on display must already be the preview for the angle in
    // the box, made by PreviewRotation when the box was left or an arrow clicked.
    WorkingImage = DisplayImage->picture();
    RotateText->setText("");
    showDisplayPicture(WorkingImage);
    readWorkingPalette();
}

void Import2::ApplyPendingRotation()
{
    // An empty box reads as 0, so a rotation already applied is not applied again.
    if (Val(TextOf(RotateText)) == 0)
        return;
    ApplyRotation();
    RotateText->setText("");
}

void Import2::RotateText_LostFocus()
{
    // The text is brought into range first, so box and preview agree: "370" becomes "10" and the
    // picture is turned by 10 degrees.
    SetText(RotateText, AngleText(TextOf(RotateText)));
    PreviewRotation();
}

void Import2::RotateUpDown_UpClick()
{
    SetText(RotateText, AngleUp(TextOf(RotateText)));
    PreviewRotation();
}

void Import2::RotateUpDown_DownClick()
{
    SetText(RotateText, AngleDown(TextOf(RotateText)));
    PreviewRotation();
}

void Import2::DespeckleImage_Click()
{
    // Despeckling works on WorkingImage and then shows it, so a rotation that is only previewed
    // would vanish from the view unless it is committed first.
    ApplyPendingRotation();
    qt::WaitCursor wait;
    // The working picture is changed in place, with no preview to apply later.
    DespeckleWorkingImage(WorkingImage.mutableView());
    showDisplayPicture(WorkingImage);
}

// --- Size --------------------------------------------------------------------------------------

void Import2::ResizeOpt_Click(int index)
{
    // The boxes' own coupling stays out of the conversion of both.
    const FlagScope<int32_t> noPicture(iImageHeight, 0);
    const SizeTexts boxes{TextOf(ScaleSize[0]), TextOf(ScaleSize[1])};
    const std::string fabric = FabricCount->currentText().toStdString();
    // `index` is the unit being switched to. At count 14, 5 × 7 inches become 70 × 98 squares, and
    // the way back gives 5 and 7 again.
    const auto converted = index == 1 ? InchesToSquares(boxes, fabric) : SquaresToInches(boxes, fabric);
    if (!converted)
        return;
    SetText(ScaleSize[1], converted->height);
    SetText(ScaleSize[0], converted->width);
}

void Import2::ScaleSize_Change(int index)
{
    // A height of 0 means that there is no picture, or that ResizeOpt_Click is converting both
    // boxes.
    if (iImageHeight == 0 || iImageWidth == 0 || scaleSizeChanging_ || !AspectQuestion->isChecked())
        return;
    // Writing the other box emits its own textChanged and comes back here. Without the flag the
    // rounded result would rewrite the box being typed in: for a 300 × 200 picture a width of 101
    // squares gives a height of 67, which would turn the 101 into 100.
    const FlagScope<bool> changing(scaleSizeChanging_, true);
    const bool inches = ResizeOpt[0]->isChecked();
    const std::string other =
        CoupledSize(TextOf(ScaleSize[static_cast<size_t>(index)]), index == 1, inches, iImageWidth, iImageHeight);
    SetText(ScaleSize[index == 1 ? 0 : 1], other);
}

void Import2::ScaleSize_LostFocus(int index)
{
    if (iImageHeight == 0)
        return;
    QLineEdit* box = ScaleSize[static_cast<size_t>(index)];
    // The limits apply only when the box is left, because while typing the "1" of "150" would at
    // once become 10. If the limit changes the text and the aspect ratio is kept, ScaleSize_Change
    // recomputes the other box from it.
    SetText(box, ResizeOpt[0]->isChecked() ? InchesText(TextOf(box)) : SquaresText(TextOf(box)));
}

void Import2::NoColors_LostFocus()
{
    SetText(NoColors, ColorCountText(TextOf(NoColors)));
}

ConversionSettings Import2::CurrentSettings() const
{
    // The boxes are copied as text, so a box that still has the focus may hold a number not yet
    // brought within its limits. Width and height mean inches or squares depending on ResizeOpt.
    ConversionSettings s;
    s.NoColors = TextOf(NoColors);
    s.ComparisonMethod = ComparisonMethod[1]->isChecked() ? kVariance : kDifference;
    s.ResizeOpt = ResizeOpt[0]->isChecked() ? 0 : 1;
    s.ScaleWidth = TextOf(ScaleSize[0]);
    s.ScaleHeight = TextOf(ScaleSize[1]);
    s.FabricCount = FabricCount->currentText().toStdString();
    return s;
}

// --- Floss table -------------------------------------------------------------------------------

void Import2::FlossCompany_Click()
{
    const int32_t i = FindFlossTable(qt::ToAnsi(FlossCompany->currentText()));
    // An unknown name, or the table already in use, changes nothing.
    if (i < 0 || i == iFlossTableCur)
        return;
    ChooseFlossTable(i);
    // The table's name as stored; the one before when the chosen one could not be read.
    FlossCompany->setCurrentIndex(iFlossTableCur);
}

// --- Leaving a tab -----------------------------------------------------------------------------

bool Import2::BeforeTabClick(int leaving, int)
{
    // The answer is taken first, but the steps below run even when the tab change is refused.
    const bool allowed = hasPicture();
    EndTrimMode();
    const bool anyEffect = std::any_of(iEffectValue.begin(), iEffectValue.end(), [](int32_t v) { return v != 0; });
    // A preview lives only in the view, and the other tabs start from WorkingImage: a sharpening
    // left uncommitted would be gone at the first PreviewRotation. A noise filter counts even when
    // all four amounts are 0.
    if (leaving == kEffectsTab && (anyEffect || Noise[1]->isChecked() || Noise[2]->isChecked()))
        ApplyEffects();
    // The same holds for a previewed angle; an angle of 0 returns at once.
    if (leaving == kAdjustTab)
        ApplyPendingRotation();
    return allowed;
}

} // namespace gmh::imports

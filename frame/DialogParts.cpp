/*
 * Builds dialog pieces whose widgets are parented to the box or dialog, so Qt deletes them along
 * with it.
 */
#include "frame/DialogParts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>

namespace gmh::frame {

QGroupBox* LabelledFrame(const char* caption, QWidget* parent,
                         std::initializer_list<std::pair<const char*, QWidget*>> rows)
{
    auto* box = new QGroupBox(caption, parent);
    auto* form = new QFormLayout(box);
    // Adding a row also makes the widget a child of the box, whatever its parent was.
    for (const auto& [label, widget] : rows)
        form->addRow(label, widget);
    return box;
}

OkCancel MakeOkCancel(QDialog& dialog)
{
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("OK");
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    cancel->setObjectName("Cancel");
    // Without this, Cancel would become the default button while it has the focus, and Enter would
    // reject the dialog.
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return {buttons, ok, cancel};
}

} // namespace gmh::frame

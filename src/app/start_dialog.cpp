/*
 * Builds the common frame of the start dialogs: header, form, fault line and buttons, from top to
 * bottom. A derived class fills the form through AddRow, names the submit button and implements
 * Submit, which the accepting button calls. Submit has to close the dialog itself, as nothing here
 * does so.
 */
#include "start_dialog.h"

#include "base/version.h"
#include "ui/gui_utils.h"
#include "ui/labeling.h"

#include <QDialogButtonBox>
#include <QFormLayout>

namespace {

constexpr int LogoSize = 56;
constexpr int DialogWidth = 440;

} // namespace

// `fSubmit` is made from `fButtons`, so it must stay declared after it.
TStartDialog::TStartDialog(const TTranslationHandling& translation, QWidget* parent)
    : QDialog(parent),
      fForm(new QFormLayout),
      fError(TGUIUtils::NewFaultLabel()),
      fButtons(new QDialogButtonBox),
      fSubmit(fButtons->addButton(QString(), QDialogButtonBox::AcceptRole))
{
    setAttribute(Qt::WA_DeleteOnClose);
    fForm->setSpacing(8);
    fError->setObjectName("error");
    QPushButton* quit = fButtons->addButton(QString(), QDialogButtonBox::RejectRole);
    TranslateForm(translation, "frmlogin").BindText("quit", quit);
    // It gets the focus while all else is disabled, and a second Enter must not end the program.
    quit->setAutoDefault(false);
    connect(fButtons, &QDialogButtonBox::accepted, this, &TStartDialog::Submit);
    connect(fButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    // The dialog follows its content and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(14);
    // Keeps the width from shrinking below this value when the content is narrow.
    layout->addStrut(DialogWidth);
    auto* logo = new QLabel;
    TLabeling::GetAppLogo(logo, LogoSize);
    layout->addLayout(TLabeling::NewAppHeader(logo, translation.Branding(), {"Version: " + GetVersion()}));
    layout->addLayout(fForm);
    layout->addWidget(fError);
    layout->addWidget(fButtons);
    fSubmit->setDefault(true);
}

void TStartDialog::AddRow(QLabel* label, QWidget* control)
{
    // Lets the label's shortcut key move the focus to the control.
    label->setBuddy(control);
    fForm->addRow(label, control);
}

void TStartDialog::SetError(const QString& text)
{
    TGUIUtils::ShowFault(fError, text);
}

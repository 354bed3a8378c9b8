/*
 * Takes a user name and password, sends them to the account service and ends as accepted only when
 * the answer is Accepted. Submit checks the input, locks the controls and starts the login; the
 * answer comes back later through the account's OnLogin signal. That handler unlocks the controls
 * and then either shows a reason or stores the entries and closes the dialog. The constructor
 * fills the controls from the same settings that a successful login writes.
 */
#include "login_dialog.h"

#include "base/text.h"
#include "settings/properties_handling.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QProgressBar>

TLoginDialog::TLoginDialog(const TTranslationHandling& translation, TPropertiesHandling& settings,
                           TServerHandling& account, QString serverFile, QWidget* parent)
    : TStartDialog(translation, parent),
      fTexts(TranslateForm(translation, "frmlogin")),
      fSettings(settings),
      fAccount(account),
      fServerFile(std::move(serverFile)),
      fUserName(new QLineEdit(settings.GetProperties().Username)),
      fPassword(new QLineEdit(settings.GetProperties().SavedPassword)),
      fSavePassword(new QCheckBox),
      fProgress(new QProgressBar)
{
    fTexts.BindText("cap", this);
    fTexts.BindText("login", SubmitButton());

    fUserName->setObjectName("userName");
    AddRow(fTexts.BindText("username", new QLabel), fUserName);
    fPassword->setObjectName("password");
    fPassword->setEchoMode(QLineEdit::Password);
    AddRow(fTexts.BindText("password", new QLabel), fPassword);
    fSavePassword->setObjectName("savePassword");
    fSavePassword->setChecked(settings.GetProperties().SavePassword);
    Form()->addRow(QString(), fTexts.BindText("savepassword", fSavePassword));

    // A range from 0 to 0 makes Qt show a moving bar without a percentage, as the length of the
    // wait is unknown.
    fProgress->setRange(0, 0);
    fProgress->setFixedHeight(6);
    Form()->addRow(fProgress);
    fProgress->hide();

    // This role stands apart from the others, at the left.
    fSettingsButton = Buttons()->addButton(QString(), QDialogButtonBox::ResetRole);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then open
    // the settings instead of logging in.
    fTexts.BindText("settings", fSettingsButton)->setAutoDefault(false);
    connect(fSettingsButton, &QPushButton::clicked, this, &TLoginDialog::SettingsRequested);

    connect(&account, &TServerHandling::OnLogin, this, &TLoginDialog::OnLogin);
    (fUserName->text().isEmpty() ? fUserName : fPassword)->setFocus();
}

void TLoginDialog::Submit()
{
    // A name of blanks counts as empty and sends no request. The password is passed on as typed,
    // since blanks may belong to it.
    const QString userName = fUserName->text().trimmed();
    if (userName.isEmpty() || fPassword->text().isEmpty()) {
        SetError(fTexts.Text("incomplete"));
        (userName.isEmpty() ? fUserName : fPassword)->setFocus();
        return;
    }
    SetError({});
    // Locked before the request goes out: an answer given within Login() itself would otherwise
    // unlock first and leave the controls locked.
    SetBusy(true);
    fAccount.Login(userName, fPassword->text());
}

void TLoginDialog::OnLogin(TAccountResult result)
{
    // The dealer may have quit while the answer was on its way.
    if (!isVisible())
        return;

    SetBusy(false);
    if (result != TAccountResult::Accepted) {
        SetError(Explain(result));
        fPassword->selectAll();
        fPassword->setFocus();
        return;
    }

    // A failed write is reported by the store's watcher, and keeps nobody from working.
    std::ignore = fSettings.SetProperties([this](TProperties& settings) {
        // The controls were locked from Submit until just now, so they still hold what was sent.
        settings.Username = fUserName->text().trimmed();
        settings.SavePassword = fSavePassword->isChecked();
        settings.SavedPassword = fPassword->text();
    });
    accept();
}

void TLoginDialog::SetBusy(bool busy)
{
    // The dialog can still be closed during the wait, which is why OnLogin looks at isVisible().
    for (QWidget* control :
         std::initializer_list<QWidget*>{fUserName, fPassword, fSavePassword, fSettingsButton, SubmitButton()})
        control->setDisabled(busy);
    fProgress->setVisible(busy);
}

QString TLoginDialog::Explain(TAccountResult result) const
{
    // Accepted does not get here, as OnLogin deals with it first. A result without a case of its
    // own gets the text "unreadable".
    switch (result) {
    case TAccountResult::WrongPassword:
        return fTexts.Text("wrongpassword");
    case TAccountResult::Unreachable:
        return fTexts.Text("unreachable");
    case TAccountResult::UntrustedCertificate:
        return fTexts.Text("untrusted");
    case TAccountResult::NotConfigured:
        return FormatText(fTexts.Text("notconfigured"), {fServerFile});
    default:
        return fTexts.Text("unreadable");
    }
}

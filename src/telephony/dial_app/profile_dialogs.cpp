#include "profile_dialogs.h"

#include "ui/form_texts.h"
#include "ui/gui_utils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedLayout>

namespace {

enum TPanel { EntryPanel, WaitingPanel };

constexpr int WidthInCharacters = 62;
constexpr int PortLength = 5;
constexpr int ConnectionCodeLength = 8;
constexpr int PairingCodeLength = 4;

TFormTexts TextsOf(const TTranslationHandling& translation)
{
    return TranslateForm(translation, "frmvurdialprofile");
}

void AddRow(QFormLayout* form, QLabel* label, QWidget* field)
{
    label->setBuddy(field);
    form->addRow(label, field);
}

QLineEdit* AddEdit(QFormLayout* form, QLabel* label, const char* name, const QString& text)
{
    auto* edit = new QLineEdit(text);
    edit->setObjectName(name);
    AddRow(form, label, edit);
    return edit;
}

void TakeOnlyDigits(QLineEdit* edit, int maxLength)
{
    edit->setMaxLength(maxLength);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
}

QWidget* NewWaitingPanel(const TFormTexts& texts)
{
    auto* request = texts.BindText("confirm", new QLabel);
    request->setAlignment(Qt::AlignCenter);
    request->setWordWrap(true);
    auto* activity = new QProgressBar;
    activity->setRange(0, 0);

    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->addStretch();
    layout->addWidget(request);
    layout->addWidget(activity);
    layout->addStretch();
    return panel;
}

} // namespace

TDialProfileDialog::TDialProfileDialog(QWidget* parent, const TTranslationHandling& translation,
                                       const TVURRemoteDialProfile& profile, TOnSaved onSaved)
    : QDialog(parent), fPanels(new QStackedLayout(this)), fTranslation(translation), fOnSaved(std::move(onSaved))
{
    setAttribute(Qt::WA_DeleteOnClose);
    fPanels->addWidget(NewEntryPanel(profile));
    setMinimumWidth(fontMetrics().averageCharWidth() * WidthInCharacters);
}

QWidget* TDialProfileDialog::NewEntryPanel(const TVURRemoteDialProfile& profile)
{
    const TFormTexts texts = TextsOf(fTranslation);
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    fPhoneName = AddEdit(form, texts.BindText("name", new QLabel), "pePhoneName", profile.PhoneName);
    fHost = AddEdit(form, texts.BindText("host", new QLabel), "peHost", profile.Host);
    fPort = AddEdit(form, texts.BindText("port", new QLabel), "pePort", profile.Port);
    fConnectionCode =
        AddEdit(form, texts.BindText("connectioncode", new QLabel), "peConnectionCode", profile.ConnectionCode);
    fPairingCode = AddEdit(form, texts.BindText("pairingcode", new QLabel), "pePairingCode", profile.PairingCode);
    TakeOnlyDigits(fPort, PortLength);
    fConnectionCode->setMaxLength(ConnectionCodeLength);
    TakeOnlyDigits(fPairingCode, PairingCodeLength);

    fDialMode = new QComboBox;
    texts.BindItems({"automatic", "direct", "relay"}, fDialMode);
    const bool goesDirect = profile.DialMode == dmAutomatic || profile.DialMode == dmDirectOnly;
    fDialMode->setCurrentIndex(goesDirect ? profile.DialMode : dmRelayOnly);
    AddRow(form, texts.BindText("dialmode", new QLabel), fDialMode);
    fIsDefault = texts.BindText("isdefault", new QCheckBox);
    fIsDefault->setChecked(profile.IsDefault);
    form->addRow(QString(), fIsDefault);

    layout->addStretch();
    layout->addWidget(NewOkCancelButtons(this, fTranslation));
    fPhoneName->setFocus();
    return panel;
}

TVURRemoteDialProfile TDialProfileDialog::Entered() const
{
    return {.IsDefault = fIsDefault->isChecked(),
            .PhoneName = fPhoneName->text().trimmed(),
            .Host = fHost->text().trimmed(),
            .Port = fPort->text(),
            .PairingCode = fPairingCode->text(),
            .ConnectionCode = fConnectionCode->text().trimmed(),
            .DialMode = static_cast<TDialMode>(fDialMode->currentIndex())};
}

void TDialProfileDialog::accept()
{
    const TVURRemoteDialProfile profile = Entered();
    if (QStringList{profile.PhoneName, profile.Host, profile.Port, profile.PairingCode}.contains(QString())) {
        TGUIUtils::ShowWarning(this, fTranslation.GetMSG(Msg::ProfileIncomplete));
        return;
    }
    QDialog::accept();
    fOnSaved(profile);
}

TEditVURDialProfile* TEditVURDialProfile::Show(QWidget* parent, const TTranslationHandling& translation,
                                               const TVURRemoteDialProfile& profile, TOnSaved onSaved)
{
    auto* dialog = new TEditVURDialProfile(parent, translation, profile, std::move(onSaved));
    TextsOf(translation).BindText("capedit", dialog)->open();
    return dialog;
}

TAddVURDialProfile* TAddVURDialProfile::Show(QWidget* parent, const TTranslationHandling& translation, IClock& clock,
                                             const TVURRemoteDialProfile& profile, bool autoMode, TOnSaved onSaved)
{
    auto* dialog = new TAddVURDialProfile(parent, translation, clock, profile, std::move(onSaved));
    dialog->fPanels->setCurrentIndex(autoMode ? WaitingPanel : EntryPanel);
    dialog->open();
    return dialog;
}

TAddVURDialProfile::TAddVURDialProfile(QWidget* parent, const TTranslationHandling& translation, IClock& clock,
                                       const TVURRemoteDialProfile& profile, TOnSaved onSaved)
    : TDialProfileDialog(parent, translation, profile, std::move(onSaved)), fPause(clock, [this] { EndWait(); })
{
    TextsOf(translation).BindText("capadd", this);
    fPanels->addWidget(NewWaitingPanel(TextsOf(translation)));
}

void TAddVURDialProfile::OnGotConCode(const QString& conCode)
{
    if (!isVisible())
        return;
    if (conCode != u"no")
        fPairingCode->setText(conCode);
    fPause.StartOnce(ConCodePause);
}

void TAddVURDialProfile::done(int result)
{
    fPause.Stop();
    TDialProfileDialog::done(result);
}

void TAddVURDialProfile::EndWait()
{
    fPanels->setCurrentIndex(EntryPanel);
    fPairingCode->setFocus();
    if (!fPairingCode->text().isEmpty())
        accept();
}

QWidget* NewOkCancelButtons(QDialog* dialog, const TTranslationHandling& translation)
{
    const TFormTexts texts = TextsOf(translation);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    texts.BindText("ok", buttons->button(QDialogButtonBox::Ok));
    texts.BindText("cancel", buttons->button(QDialogButtonBox::Cancel));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

/*
 * Decides whether the welcome is due and runs its dialog. The version last welcomed is kept in a
 * file of the user's folder, which NeedsWelcome compares with the running version and
 * MarkWelcomeDone writes. The dialog does not write that file itself; it only stores the choices
 * in the settings.
 */
#include "welcome_dialog.h"

#include "base/files.h"
#include "base/text.h"
#include "base/version.h"
#include "ui/skins.h"
#include "ui/vur_combo_box.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {

QString VersionFile(const TFolders& folders)
{
    return folders.UserFile("verinfo");
}

} // namespace

bool NeedsWelcome(const TFolders& folders, const TProperties& settings)
{
    // Only 0/0 counts as unknown. A place at 51.5/0 is located, though one coordinate is zero.
    const bool isLocated = settings.Lat != 0 || settings.Lon != 0;
    // A file that cannot be read counts as empty and so brings up the welcome. Trimming removes
    // the line break that MarkWelcomeDone appends.
    return !isLocated || ReadFile(VersionFile(folders)).ValueOr({}).trimmed() != GetVersion().toLatin1();
}

TStatus MarkWelcomeDone(const TFolders& folders)
{
    return WriteFile(VersionFile(folders), GetVersion().toLatin1().append('\n'));
}

TWelcomeDialog::TWelcomeDialog(TTranslationHandling& translation, TPropertiesHandling& settings, TGeoHandling geo,
                               QWidget* parent)
    : TStartDialog(translation, parent),
      fTexts(TranslateForm(translation, "frmwelcome")),
      fSettings(settings),
      fGeo(std::move(geo)),
      fLanguage(new TVURComboBox),
      fPostalCode(new QLineEdit),
      fSkin(new TVURComboBox)
{
    fTexts.BindText("cap", this);
    fTexts.BindText("next", SubmitButton());
    auto* introduction = fTexts.BindText("intro", new QLabel);
    introduction->setWordWrap(true);
    Form()->addRow(introduction);

    fLanguage->setObjectName("language");
    fLanguage->addItems(translation.Languages());
    fLanguage->setCurrentText(translation.Language());
    AddRow(fTexts.BindText("language", new QLabel), fLanguage);

    fPostalCode->setObjectName("postalCode");
    fPostalCode->setText(settings.GetProperties().LocationPostalcode());
    AddRow(fTexts.BindText("postalcode", new QLabel), fTexts.BindPlaceholder("postalcodehint", fPostalCode));

    fSkin->setObjectName("skin");
    fTexts.BindItems({"skin0", "skin1", "skin2"}, fSkin);
    fSkin->setCurrentIndex(settings.GetProperties().SelectedSkin);
    AddRow(fTexts.BindText("skin", new QLabel), fSkin);

    // Both choices show at once, so that the dealer sees what they choose.
    connect(fLanguage, &QComboBox::currentTextChanged, &translation, &TTranslationHandling::SetLanguage);
    // Connected after the boxes have been filled, so filling them applies nothing.
    connect(fSkin, &QComboBox::currentIndexChanged, this, [](int index) { ApplySkin(static_cast<TSkin>(index)); });
    // The complaint disappears as soon as the postal code is edited.
    connect(fPostalCode, &QLineEdit::textChanged, this, [this] { SetError({}); });
    fPostalCode->setFocus();
}

void TWelcomeDialog::Submit()
{
    const QString postalCode = FormatPLZ(fPostalCode->text().trimmed());
    // An empty postal code is accepted. Any other must be found by the lookup, or the dialog stays
    // open with the text selected, ready to be typed over.
    if (!postalCode.isEmpty() && !fGeo.GetLatLonFromPLZ(postalCode)) {
        SetError(fTexts.Text("unknownpostalcode"));
        fPostalCode->selectAll();
        fPostalCode->setFocus();
        return;
    }

    // A failed write is reported by the store's watcher, and the choices hold for this run.
    std::ignore = fSettings.SetProperties([&](TProperties& settings) {
        // Stored by name, as on the settings page, while the skin is stored by its position in the
        // list.
        settings.SelectedLanguage = fLanguage->currentText();
        settings.UserZIP = postalCode;
        settings.SelectedSkin = static_cast<TSkin>(fSkin->currentIndex());
    });
    accept();
}

#pragma once

#include "app/start_dialog.h"
#include "lookup/geo_handling.h"
#include "settings/properties_handling.h"

class QComboBox;
class QLineEdit;

/// Whether this version has not been welcomed yet, or the dealer's location is still unknown.
bool NeedsWelcome(const TFolders& folders, const TProperties& settings);
TStatus MarkWelcomeDone(const TFolders& folders);

/// The first start: asks for language, postal code and skin, and stores them when it is accepted.
class TWelcomeDialog final : public TStartDialog
{
    Q_OBJECT

public:
    TWelcomeDialog(TTranslationHandling& translation, TPropertiesHandling& settings, TGeoHandling geo, QWidget* parent);

private:
    void Submit() override;

    const TFormTexts fTexts;
    TPropertiesHandling& fSettings;
    const TGeoHandling fGeo;
    QComboBox* fLanguage;
    QLineEdit* fPostalCode;
    QComboBox* fSkin;
};

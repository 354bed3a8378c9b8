#include "status_bar.h"

#include "alerts/dm_main.h"
#include "ui/form_texts.h"

namespace {

constexpr int PanelWidth = 220;

} // namespace

TStatusBar::TStatusBar(const TDMMain& dm, QWidget* parent)
    : QStatusBar(parent), fDM(dm), fChecked(new QLabel), fMatched(new QLabel), fState(new QLabel)
{
    setSizeGripEnabled(false);
    setContentsMargins(8, 0, 8, 0);
    for (QLabel* label : {fChecked, fMatched}) {
        label->setMinimumWidth(PanelWidth);
        addWidget(label);
    }
    addPermanentWidget(fState);
    ShowConnectionState();

    connect(&dm.PriceDefinitionsUpdate, &TVURPriceDefinitionsUpdate::OnNotifyMSG, this, [this](const QString& text) {
        fIsUpdateSaying = true;
        fState->setText(text);
    });
    connect(&dm.PriceDefinitionsUpdate, &TVURPriceDefinitionsUpdate::OnNotifyEnded, this,
            [this](const QString& connectedText) {
                fIsUpdateSaying = false;
                ShowConnectionState(connectedText);
            });
    // The update's texts stay until it ends, and then the state is shown as it stands.
    const auto showChangedState = [this] {
        if (!fIsUpdateSaying)
            ShowConnectionState();
    };
    connect(&dm.DataHandling.Reach(), &TServiceReach::Changed, this, showChangedState);
    connect(&dm.Parts.Translation, &TTranslationHandling::LanguageChanged, this, showChangedState);
    connect(&dm.Counters, &TVehicleCounters::Changed, this, &TStatusBar::UpdateVehicleCounter);
    connect(&dm.Parts.Settings, &TPropertiesHandling::Changed, this, &TStatusBar::UpdateVehicleCounter);
    connect(&dm.Parts.Translation, &TTranslationHandling::LanguageChanged, this, &TStatusBar::UpdateVehicleCounter);
    UpdateVehicleCounter();
}

void TStatusBar::UpdateVehicleCounter()
{
    setVisible(fDM.Parts.Properties().ShowVehicleCounter);
    fChecked->setText(fDM.Counters.VehicleCounterText());
    fMatched->setText(fDM.Counters.VehicleCounterFilteredText());
}

/// A failed poll is no news, but a service that has not answered any poll for a while is.
void TStatusBar::ShowConnectionState(const QString& connectedText)
{
    const TTranslationHandling& translation = fDM.Parts.Translation;
    if (!fDM.DataHandling.Reach().IsReached())
        fState->setText(translation.GetMSG(Msg::ServiceUnreachable));
    else
        fState->setText(connectedText.isEmpty() ? TranslateForm(translation, "frmmain").Text("connected")
                                                : connectedText);
}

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

    connect(&dm.PriceDefinitionsUpdate, &TVURPriceDefinitionsUpdate::OnNotifyMSG, fState, &QLabel::setText);
    connect(&dm.DataHandling.Reach(), &TServiceReach::Changed, this, &TStatusBar::ShowConnectionState);
    connect(&dm.Parts.Translation, &TTranslationHandling::LanguageChanged, this, &TStatusBar::ShowConnectionState);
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
void TStatusBar::ShowConnectionState()
{
    const TTranslationHandling& translation = fDM.Parts.Translation;
    fState->setText(fDM.DataHandling.Reach().IsReached() ? TranslateForm(translation, "frmmain").Text("connected")
                                                         : translation.GetMSG(Msg::ServiceUnreachable));
}

#include "status_bar.h"

#include "alerts/dm_main.h"
#include "ui/form_texts.h"

namespace {

constexpr int PanelWidth = 220;

} // namespace

TStatusBar::TStatusBar(const TDMMain& dm, QWidget* parent)
    : QStatusBar(parent), fDM(dm), fChecked(new QLabel), fMatched(new QLabel)
{
    setSizeGripEnabled(false);
    setContentsMargins(8, 0, 8, 0);
    for (QLabel* label : {fChecked, fMatched}) {
        label->setMinimumWidth(PanelWidth);
        addWidget(label);
    }
    QLabel* state = TranslateForm(dm.Parts.Translation, "frmmain").BindText("connected", new QLabel);
    addPermanentWidget(state);

    connect(&dm.PriceDefinitionsUpdate, &TVURPriceDefinitionsUpdate::OnNotifyMSG, state, &QLabel::setText);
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

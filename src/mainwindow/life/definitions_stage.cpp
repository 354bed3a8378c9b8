#include "definitions_stage.h"

#include "alerts/prices/definitions_dialog.h"
#include "mainwindow/life/start_up.h"
#include "mainwindow/window_parts.h"

void AddDefinitionsStage(const TWindowParts& parts)
{
    parts.StartUp.Add(TStartUp::FetchDefinitions, [&parts](const TStages::TDone& done) {
        if (!ArePriceDefinitionsDue(parts.Properties(), parts.Clock().Now()))
            return done({});
        const QDialog* window = TFormUpdatePriceDefinitions::Start(parts.DM.Parts, &parts.Window);
        QObject::connect(window, &QDialog::finished, &parts.StartUp, [done] { done({}); });
    });
}

#include "masks_page.h"

#include <QStackedWidget>
#include <QToolBar>

TMasksPage::TMasksPage(const TWindowParts& parts) : TListPage(parts, {pgMasks, "funnel", "masks", CategoryButtons()})
{
    for (const TSearchEntryType type : VehicleCategories)
        AddList(parts.DM.Lists.Masks(type));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(&ToolBar());
    layout->addWidget(&ListStack());
}

#include "list_row.h"

#include "model/offer_json.h"
#include "resultlist/data_list.h"

QJsonObject TVURDataEntry::ToJson() const
{
    // As in the list: a row of saved searches has no offer, and a row of offers no search.
    const bool isSearch = DataList && DataList->Setup().DataMode == dmSearches;
    QJsonValue offer;
    QJsonValue search;
    if (isSearch)
        search =
            QJsonObject{{"id", SearchesData.ID}, {"name", SearchesData.GetName()}, {"isActive", SearchesData.IsActive}};
    else
        offer = ParseJsonObject(AsJSON(CarsData).toLatin1()).value_or(QJsonObject());
    return {
        {"carsData", offer},
        {"searchesData", search},
        {"costsChanged", CostsChanged},
        {"entryDeleted", EntryDeleted},
        {"isOpen", IsOpen},
        {"pictureKey", QString::number(PictureKey)},
    };
}

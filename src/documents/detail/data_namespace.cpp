#include "data_namespace.h"

#include "base/encoding.h"
#include "base/json.h"
#include "base/numbers.h"
#include "base/phone_numbers.h"
#include "base/text.h"
#include "model/equipment.h"
#include "model/offer_fields.h"

namespace {

QString PictureAddress(const TDataEntry& offer, const QString& mobileSite)
{
    static const QRegularExpression subdomain(R"(^https?://((www|suchen|m)\.)?)");
    const QString domain = QString(mobileSite).remove(subdomain);
    const bool isOnMobile = !domain.isEmpty() && offer.GetURL().contains(domain);
    return isOnMobile ? ReplaceFirst(offer.PicURL, "mo-360", "mo-1600") : offer.PicURL;
}

QString PriceText(const QString& costs)
{
    const std::optional<double> price = ParsePrice(costs);
    return price ? FormatDottedNumber(QString::number(RoundHalfEven(*price))) : costs;
}

} // namespace

TDataEntryNamespace::TDataEntryNamespace(const TDataEntry& offer, TPageTheme theme, const TPageTexts& texts,
                                         const QString& mobileSite)
{
    const bool isVehicle = IsVehicleCategory(offer.Type);
    const auto field = [&](QString TDataEntry::*member) {
        return isVehicle && HasField(offer.Type, member) ? offer.*member : QString();
    };
    const QString picture = PictureAddress(offer, mobileSite);
    const QStringList pictures = picture.isEmpty() ? QStringList() : QStringList{QString(picture).replace(u'\\', u'/')};

    fValues = {
        {"theme", QStringList{"auto", "light", "dark"}.value(static_cast<int>(theme))},
        {"infonote", texts["infonote"]},
        {"infosubnote", texts["infosubnote"]},
        {"infotext", texts["infotext"]},
        {"infonotep", texts["infonote"]},
        {"infosubnotep", texts["infosubnotep"]},
        {"infotextp", texts["infotext"]},
        {"url", offer.GetURL()},
        {"picurl", picture},
        {"pictures", pictures},
        // What follows "doapp-showpictures:" in a link to the slide show.
        {"picturelist", EncodeBase64(TJsonLiteral(pictures).Json)},
        {"carlabel", offer.CarLabel},
        {"marketplace", QString::number(offer.Marketplace)},
        {"price", PriceText(offer.Costs)},
        {"description", QString(offer.Description).replace(u'•', "\r\n").replace(u'\t', u' ')},
        {"telephone", offer.Telephone.value(0)},
        {"telephonetext", FormatPhoneCountryCode(offer.Telephone.value(0))},
        {"offeror", QString::number(offer.Offeror)},
        {"usagestate", !isVehicle         ? ""
                       : offer.IsCrashCar ? "Unfallwagen"
                                          : "Gebrauchtwagen"},
        {"features", EquipmentWords(offer)},
        {"climatetype", offer.Type == sePKW ? offer.ClimateType : 0},
        {"power", field(&TDataEntry::Power)},
        {"kilometer", field(&TDataEntry::Kilometer)},
        {"constructionyear", field(&TDataEntry::ConstructionYear)},
        {"build", field(&TDataEntry::Build)},
        {"gear", field(&TDataEntry::Gear)},
        {"ccm", field(offer.Type == seBike ? &TDataEntry::CA : &TDataEntry::CubicCapacity)},
        {"fuel", field(&TDataEntry::Fuel)},
        {"color", field(&TDataEntry::Color)},
        {"doors", field(&TDataEntry::Doors)},
        {"tw", IsTrailer(offer.Type) ? offer.TotalWeight : QString()},
        {"axes", IsTrailer(offer.Type) ? offer.Axes : QString()},
    };
}

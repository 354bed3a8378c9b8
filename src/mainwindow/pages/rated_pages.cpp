#include "rated_pages.h"

#include "ui/gui_utils.h"
#include "ui/icons.h"
#include "ui/vur_combo_box.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

constexpr const char* RatedSection = "frmrated";

/// In kilometres; the last stands for any.
const QList<int> Distances = {20, 50, 100, 200, 250, 350, 450, 500, 9000};
const QList<int> Offerors = {ofAll, ofPrivate, ofDealer};
const QList<int> PriceRanges = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

} // namespace

TMarketPricePage::TMarketPricePage(const TWindowParts& parts, TMenuPanel panel, const QString& zoomSection,
                                   TVURDataList& list, const char* disclaimer)
    : TResultPage(parts, std::move(panel), zoomSection)
{
    AddList(list);

    QLabel* label = TFormTexts(parts.Translation(), RatedSection).BindText(disclaimer, new QLabel);
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setWordWrap(true);
    InfoBar().addWidget(label, 1);
}

TRankedPage::TRankedPage(const TWindowParts& parts)
    : TMarketPricePage(parts, {pgRanked, "graph-up-arrow", "rated", {"ratedcars"}, RatedSection, false}, "tbRCZoom",
                       parts.DM.Lists.Ranked(), "disclaimer")
{
    connect(&parts.DM.PriceRanking, &TCycleService::Switched, this,
            [this](bool isOn) { fParts.Menu.SetPanelVisible(Kind(), isOn); });
    parts.Commands.Add({
        .Icon = "graph-up-arrow",
        .Section = RatedSection,
        .Pages = pgCars,
        .Places = {{TPlace::ContextMenu, 470, "showranking"}},
        .NeedsRow = true,
        .IsEnabled = [](const TCommandTarget& target) { return !target.Offer().RankedCosts.isEmpty(); },
        .IsVisible = [&ranking = parts.DM.PriceRanking](auto&) { return ranking.Enabled(); },
        .Run = [this](const TCommandTarget& target) { ShowRankingOf(target.Offer()); },
    });
}

void TRankedPage::ShowRankingOf(const TDataEntry& car)
{
    if (const TRowHandle row = ActiveList().FindNodeByIntID(car.IntID))
        ShowRow(0, row);
    else
        TGUIUtils::ShowInformation(&fParts.Window, fParts.Translation().GetMSG(Msg::NoRanking));
}

TTopOffersPage::TTopOffersPage(const TWindowParts& parts)
    // The panel stands until the account's answer switches the TOP offers on or off.
    : TMarketPricePage(parts, {pgTopOffers, "tags", "top", {"topcars"}, RatedSection}, {}, parts.DM.Lists.TopOffers(),
                       "topdisclaimer")
{
    connect(&parts.DM.TOPOffers, &TCycleService::Switched, this,
            [this](bool isOn) { fParts.Menu.SetPanelVisible(Kind(), isOn); });

    QComboBox* distance = NewBox("cboTOPOffersDistance", &TProperties::TOPOffersDistance, Distances);
    QComboBox* offeror = NewBox("cboOfferorType", &TProperties::TOPOffersType, Offerors);
    QComboBox* price = NewBox("cboPricesType", &TProperties::TOPOffersPriceRange, PriceRanges);

    const TFormTexts texts = TranslateForm(parts.Translation(), "frmrated");
    texts.BindItems({"km20", "km50", "km100", "km200", "km250", "km350", "km450", "km500", "kmany"}, distance);
    texts.BindItems({"anyseller", "private", "dealers"}, offeror);
    texts.BindItems(
        {"price0", "price1", "price2", "price3", "price4", "price5", "price6", "price7", "price8", "price9", "price10"},
        price);
    for (int index = 0; index < distance->count(); ++index)
        distance->setItemIcon(index, Icon("geo-alt"));

    // A row of their own, because a toolbar hides what it has no room for.
    auto* boxes = new QHBoxLayout;
    boxes->setContentsMargins(0, 0, 0, 4);
    boxes->setSpacing(6);
    boxes->addStretch();
    boxes->addWidget(texts.BindToolTip("distancehint", distance));
    boxes->addWidget(texts.BindToolTip("sellerhint", offeror));
    boxes->addWidget(texts.BindToolTip("pricehint", price));
    AddAboveLists(boxes);
}

QComboBox* TTopOffersPage::NewBox(const char* name, int TProperties::*setting, const QList<int>& values)
{
    auto* box = new TVURComboBox;
    box->setObjectName(name);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const int value : values)
        box->addItem({}, value);

    const int stored = fParts.Properties().*setting;
    box->setCurrentIndex(box->findData(values.contains(stored) ? stored : TProperties().*setting));
    connect(box, &QComboBox::activated, this,
            [this, box, setting] { fParts.DM.Parts.Settings.Set(setting, box->currentData().toInt()); });
    return box;
}

TAuctionsPage::TAuctionsPage(const TWindowParts& parts)
    : TResultPage(parts, {pgAuctions, "hammer", "auctions", {"easyautosale"}, RatedSection, false}, "tbACZoom")
{
    auto* list = new TVURDataList(TListSetup::Auctions(), parts.Translation(), parts.Clock(), this);
    list->setObjectName("pdlEasyAutosale");
    AddList(*list);
    parts.DM.Pictures.Serve(*list);
}

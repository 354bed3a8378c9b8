#include "dat_window.h"

#include "documents/dat/dat_fields.h"
#include "resultlist/data_list.h"
#include "resultlist/paint/card_geometry.h"
#include "ui/browser/addresses.h"
#include "ui/browser/browser_pane.h"
#include "ui/form_texts.h"
#include "ui/gui_utils.h"

#include <QScreen>

namespace {

constexpr auto StartPath = "/gebrauchtfahrzeugwerte/#/start";
/// The page's own scripts build the form only after it has loaded.
constexpr auto FillDelay = 4s;
constexpr QSize PreferredSize(900, 700);

} // namespace

TDAT::TDAT(const TDocumentParts& parts, TBrowserEngine& engine, const QString& site, const TDataEntry& car,
           QWidget* parent)
    : QDialog(parent),
      fParts(parts),
      fEntry(car),
      fBrowser(new TDUVUzozivr(engine, {.EnableAdBlock = true})),
      fFillTimer(parts.Clock, [this] { FillDATForm(); })
{
    setAttribute(Qt::WA_DeleteOnClose);
    TranslateForm(parts.Translation, "frmdat").BindText("cap", this);

    auto* card = new TVURDataList({}, parts.Translation, parts.Clock);
    card->setFixedHeight(CardHeight + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
    card->AddDataEntry(car);
    connect(card, &TVURDataList::OnShowMarketplaceClick, this, [this] {
        if (!fParts.Desktop.OpenWebAddress(fEntry.GetURL()))
            TGUIUtils::ShowWarning(this, fParts.Translation.GetMSG(Msg::PageNotOpened));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(card);
    layout->addWidget(fBrowser);
    resize(PreferredSize.boundedTo(screen()->availableSize()));

    connect(fBrowser, &TDUVUzozivr::OnLoadEnd, this, [this](const QString& address) {
        if (address != BlankAddress)
            fFillTimer.StartOnce(FillDelay);
    });
    fBrowser->LoadURL(site + StartPath);
}

void TDAT::done(int result)
{
    fFillTimer.Stop();
    fBrowser->disconnect(this);
    QDialog::done(result);
}

void TDAT::FillDATForm()
{
    // One script for each, so that a field that the page lacks does not hold up the others.
    for (const TDATField& field : DATFields(fEntry, fParts.Settings.GetProperties().LocationPostalcode()))
        fBrowser->ExecJS(field.Script());
}

/*
 * Lets the dealer check and edit the details of a purchase, then turns them into the
 * confirmation's page. The constructor copies the offer into fPurchase, builds the form and asks
 * the reloader for the seller; the reply arrives in TakeSeller. FillEditValues carries fPurchase
 * into the widgets and ApplyEditValues carries them back. TakeSeller and ApplyEditValues both end
 * in ShowDocument, which binds the current state to a new document. fHasApplied decides which of
 * the two has the last word on the seller.
 */
#include "report_window.h"

#include "base/text.h"
#include "documents/offer_texts.h"
#include "marketplace/offer_reloader.h"

#include <QPlainTextEdit>

namespace {

/// Without a number of lines it takes the room that is left.
QPlainTextEdit* NewMemo(int lines = 0)
{
    auto* memo = new QPlainTextEdit;
    memo->setTabChangesFocus(true);
    // Three lines at a line spacing of 16 give 3 * 16 + 14 = 62 pixels.
    if (lines > 0)
        memo->setFixedHeight(lines * memo->fontMetrics().lineSpacing() + 14);
    else
        memo->setMinimumHeight(40);
    return memo;
}

} // namespace

TReport::TReport(const TDocumentParts& parts, TOfferReloader& reloader, const TDataEntry& offer, QWidget* parent)
    : TDocumentWindow(parts, "75%", parent),
      fPurchase(TPurchase::Of(offer)),
      fAddress(NewMemo(3)),
      fTelephone(NewMemo(3)),
      fDescription(NewMemo()),
      fAgreements(NewMemo()),
      fIsMwSt(new QCheckBox),
      fClose(new QPushButton)
{
    const TFormTexts texts = TranslateForm(parts.Translation, "frmreport");
    texts.BindText("cap", this);
    SetEditPage(NewEditPage(texts));

    texts.BindToolTip("closehint", texts.BindText("close", fClose));
    fClose->setAutoDefault(false);
    connect(fClose, &QPushButton::clicked, this, &TReport::reject);
    layout()->addWidget(fClose);
    layout()->setAlignment(fClose, Qt::AlignRight);

    SetEditing(false);
    fClose->setFocus();
    // The request comes last because TakeSeller writes to the address memo and shows a document,
    // so the form has to exist by then.
    reloader.ReloadOwnerData(offer, this, [this](const QString& block) { TakeSeller(block); });
}

QWidget* TReport::NewEditPage(const TFormTexts& texts)
{
    using T = TDataEntry;
    fSeller = new TFieldGroup<T>(texts, "seller");
    fSeller->Add("address", fAddress);
    fSeller->Add("telephone", fTelephone);
    fSeller->AddField("postalcode", &T::Postalcode);
    fSeller->AddField("fax", &T::Fax);
    fSeller->AddField("city", &T::City);

    fVehicle = new TFieldGroup<T>(texts, "vehicledata");
    for (const auto& [key, field] : {std::pair("vehicle", &T::CarLabel),
                                     {"registration", &T::ConstructionYear},
                                     {"build", &T::Build},
                                     {"mileage", &T::Kilometer},
                                     {"price", &T::Costs},
                                     {"fuel", &T::Fuel}})
        fVehicle->AddField(key, field, IsPrintedFor(fPurchase.Offer.Type, field));
    fVehicle->AddUnlabelled(texts.BindText("vat", fIsMwSt), true);
    fVehicle->Add("description", fDescription, true);

    auto* agreements = texts.BindText("agreements", new QGroupBox);
    fAgreements->setObjectName("agreements");
    (new QVBoxLayout(agreements))->addWidget(fAgreements);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins({});
    layout->addWidget(fSeller);
    layout->addWidget(fVehicle, 2);
    layout->addWidget(agreements, 1);
    return page;
}

void TReport::FillEditValues()
{
    const TDataEntry& offer = fPurchase.Offer;
    fSeller->Fill(offer);
    fVehicle->Fill(offer);
    fAddress->setPlainText(offer.Address);
    fTelephone->setPlainText(offer.Telephone.join(u'\n'));
    fIsMwSt->setChecked(offer.IsMwSt);
    fDescription->setPlainText(offer.Description);
    fAgreements->setPlainText(fPurchase.Agreements);
}

// Overwrites the window's own copy of the offer. Once the flag is set, a seller that arrives later
// is dropped instead of undoing the edits.
void TReport::ApplyEditValues()
{
    TDataEntry& offer = fPurchase.Offer;
    fSeller->Apply(offer);
    fVehicle->Apply(offer);
    offer.Address = fAddress->toPlainText();
    offer.Telephone = SplitLines(fTelephone->toPlainText());
    offer.IsMwSt = fIsMwSt->isChecked();
    offer.Description = fDescription->toPlainText();
    fPurchase.Agreements = fAgreements->toPlainText();
    fHasApplied = true;
    ShowDocument();
}

void TReport::EditingChanged(bool isEditing)
{
    // Enter in a field must not throw the edits away.
    fClose->setDefault(!isEditing);
    if (isEditing)
        fAddress->setFocus();
}

void TReport::TakeSeller(const QString& block)
{
    if (fHasApplied)
        return;
    fPurchase.SetSeller(block);
    // setPlainText clears the modified mark, so the mark tells of typing by the dealer. Text typed
    // so far stays in the memo and reaches fPurchase with the next ApplyEditValues.
    if (!fAddress->document()->isModified())
        fAddress->setPlainText(fPurchase.Offer.Address);
    ShowDocument();
}

void TReport::ShowDocument()
{
    // bind_front stores copies of the purchase, the properties, the name and the time, so later
    // edits in the window do not reach a page that is already being made.
    SetDocument(std::bind_front(PurchaseConfirmation, fPurchase, Parts().Settings.GetProperties(),
                                Parts().Translation.Branding().ShortName, Parts().Clock.Now()));
}

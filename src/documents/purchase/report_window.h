#pragma once

#include "documents/paper/document_window.h"
#include "documents/paper/field_group.h"
#include "documents/purchase/purchase_confirmation.h"

class QCheckBox;
class QPlainTextEdit;
class TOfferReloader;

/// The window of the purchase confirmation. Its document appears once the offer's page has named the seller, or has
/// failed to; the dealer may edit it before that. Lives on the UI thread.
class TReport final : public TDocumentWindow
{
    Q_OBJECT

public:
    TReport(const TDocumentParts& parts, TOfferReloader& reloader, const TDataEntry& offer, QWidget* parent);

private:
    void FillEditValues() override;
    void ApplyEditValues() override;
    void EditingChanged(bool isEditing) override;

    QWidget* NewEditPage(const TFormTexts& texts);
    void TakeSeller(const QString& block);
    void ShowDocument();

    TPurchase fPurchase;
    bool fHasApplied = false;

    TFieldGroup<TDataEntry>* fSeller = nullptr;
    TFieldGroup<TDataEntry>* fVehicle = nullptr;
    QPlainTextEdit* fAddress;
    QPlainTextEdit* fTelephone;
    QPlainTextEdit* fDescription;
    QPlainTextEdit* fAgreements;
    QCheckBox* fIsMwSt;
    QPushButton* fClose;
};

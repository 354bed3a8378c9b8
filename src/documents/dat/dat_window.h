#pragma once

#include "documents/document_parts.h"
#include "model/data_entry.h"

#include <QDialog>

class TBrowserEngine;
class TDUVUzozivr;

/// DAT's web form for a used car's value, below the car's card. It fills in what it knows, and reads nothing back.
/// Lives on the UI thread, and deletes itself when it closes.
class TDAT final : public QDialog
{
    Q_OBJECT

public:
    /// `site` is the base address of the form.
    TDAT(const TDocumentParts& parts, TBrowserEngine& engine, const QString& site, const TDataEntry& car,
         QWidget* parent);

    void done(int result) override;

private:
    void FillDATForm();

    const TDocumentParts fParts;
    const TDataEntry fEntry;
    TDUVUzozivr* fBrowser;
    TTimer fFillTimer;
};

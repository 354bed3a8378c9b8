#pragma once

#include "documents/document_parts.h"
#include "model/data_entry.h"

#include <QPointer>

class TExpose;
struct TWindowParts;

/// The commands that open the purchase confirmation, the exposé, the DAT form and the export. Each window gets its own
/// copy of the offers. Lives on the UI thread.
class TDocumentCommands
{
public:
    explicit TDocumentCommands(const TWindowParts& parts);
    ~TDocumentCommands();

private:
    void AddExportCommands();
    void ShowExpose(const TDataEntry& offer);
    void ShowDAT(const TDataEntry& car);

    const TWindowParts& fParts;
    const TDocumentParts fDocumentParts;
    /// There is one at a time. It has no parent, so that it does not stay above the main window.
    QPointer<TExpose> fExpose;
};

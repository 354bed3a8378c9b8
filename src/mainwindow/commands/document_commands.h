#pragma once

#include "documents/document_parts.h"
#include "model/data_entry.h"

struct TWindowParts;

/// The commands that open the purchase confirmation, the exposé, the DAT form and the export. Each window gets its own
/// copy of the offers. Lives on the UI thread.
class TDocumentCommands
{
public:
    explicit TDocumentCommands(const TWindowParts& parts);

private:
    void AddExportCommands();
    void ShowDAT(const TDataEntry& car);

    const TWindowParts& fParts;
    const TDocumentParts fDocumentParts;
};

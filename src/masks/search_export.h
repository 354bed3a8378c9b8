#pragma once

#include "masks/transfer_dialog.h"

/// Writes chosen car searches to a .vd file. Lives on the UI thread.
class TSearchExport : public TTransferDialog
{
    Q_OBJECT

public:
    TSearchExport(QWidget* parent, const TMaskServices& services);

private:
    void Export(const TSearchEntries& searches, const QString& path);
};

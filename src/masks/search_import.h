#pragma once

#include "masks/transfer_dialog.h"

/// Adds chosen searches of a .vd file to the database, switched off. Lives on the UI thread.
class TSearchImport : public TTransferDialog
{
    Q_OBJECT

public:
    TSearchImport(QWidget* parent, const TMaskServices& services);

    /// The row ids of the searches added.
    const QList<int>& IDs() const { return fIDs; }

private:
    QWidget* NewFileSelection();
    void ReadChosenFile();
    void Import(const TSearchEntries& searches);

    TFileEdit* fImportFile = nullptr;
    QList<int> fIDs;
};

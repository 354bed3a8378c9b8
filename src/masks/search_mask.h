#pragma once

#include "masks/mask_controls.h"
#include "ui/form_texts.h"

#include <QDialog>

enum class TMaskMode { New, Edit, EditAsNew };

/// The dialog in which a search of any category is made or changed, and which stores it. Lives on the UI thread.
class TSearchMask : public QDialog
{
    Q_OBJECT

public:
    /// Of a new search only the category counts.
    TSearchMask(QWidget* parent, const TMaskServices& services, TSearchEntry entry, TMaskMode mode);

    /// The search as it was stored; nothing until then.
    const std::optional<TSearchEntry>& Stored() const { return fStored; }

private:
    QWidget* NewMiscGroup();
    QLayout* NewButtons();

    void ShowFreeTextHint();
    void Save();
    /// Fails with the engine's reason, or with none when the search edited is no longer stored.
    TStatus Store(TSearchEntry& search) const;

    const TMaskServices fServices;
    const TSearchEntry fEntry;
    const TMaskMode fMode;
    TMaskControls fControls;
    std::optional<TSearchEntry> fStored;
};

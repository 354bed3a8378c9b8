/*
 * Creates the search dialogs, hooks the caller's callback to their finished signal and opens them
 * without waiting. The callback is connected before the dialog opens and fetches the result from
 * the dialog itself.
 */
#include "masks.h"

#include "masks/search_export.h"
#include "masks/search_import.h"
#include "masks/search_mask.h"

namespace {

QDialog* Open(QDialog* dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

QDialog* OpenMask(TSearchMask* mask, TOnMaskClosed onClosed)
{
    // The mask is still there when finished is emitted, as deletion on close is deferred to the
    // event loop. An empty callback is skipped, since calling it would throw.
    QObject::connect(mask, &QDialog::finished, mask, [mask, onClosed = std::move(onClosed)] {
        if (onClosed)
            onClosed(mask->Stored());
    });
    return Open(mask);
}

} // namespace

QDialog* ShowNewMask(QWidget* parent, const TMaskServices& services, TSearchEntryType category, TOnMaskClosed onClosed)
{
    return OpenMask(new TSearchMask(parent, services, {.Type = category}, TMaskMode::New), std::move(onClosed));
}

QDialog* ShowEditMask(QWidget* parent, const TMaskServices& services, const TSearchEntry& entry, bool isNew,
                      TOnMaskClosed onClosed)
{
    // Both modes fill the mask from the entry; they differ in whether saving updates its row or
    // adds another.
    const TMaskMode mode = isNew ? TMaskMode::EditAsNew : TMaskMode::Edit;
    return OpenMask(new TSearchMask(parent, services, entry, mode), std::move(onClosed));
}

QDialog* ShowSearchExport(QWidget* parent, const TMaskServices& services)
{
    return Open(new TSearchExport(parent, services));
}

QDialog* ShowSearchImport(QWidget* parent, const TMaskServices& services,
                          std::function<void(const QList<int>&)> onClosed)
{
    auto* dialog = new TSearchImport(parent, services);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, onClosed = std::move(onClosed)] {
        if (onClosed)
            onClosed(dialog->IDs());
    });
    return Open(dialog);
}

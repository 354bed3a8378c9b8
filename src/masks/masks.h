#pragma once

#include "base/files.h"
#include "model/search_entry.h"

#include <functional>
#include <optional>

class IClock;
class IDesktop;
class QDialog;
class QWidget;
class TDBHandling;
class TDBSearchesHandling;
class TTranslationHandling;

// The dialogs for saved searches, on the UI thread. Each opens without blocking, modal to its parent, and deletes
// itself when it closes. One that goes with its parent does not call back.

/// What the dialogs work with. They copy this value; what it refers to has to outlive them.
struct TMaskServices
{
    const TTranslationHandling& Translation;
    TDBHandling& DBHandling;
    const TDBSearchesHandling& Lists;
    IClock& Clock;
    IDesktop& Desktop;
    /// The vendor's site, with its help pages.
    QString Website;
    /// For the files that the dealer saves where he chooses.
    TFileAccess DealersFiles;
    /// Says why the database failed, given the engine's reason, in the words that the program has for it.
    std::function<QString(const TError& failure)> DatabaseFailure = [](const TError& failure) {
        return failure.Message;
    };
};

/// Gets the search as the mask has stored it, row id included, or nothing when the dealer cancelled.
using TOnMaskClosed = std::function<void(const std::optional<TSearchEntry>& stored)>;

/// An empty mask of a vehicle category; saving adds a search.
QDialog* ShowNewMask(QWidget* parent, const TMaskServices& services, TSearchEntryType category, TOnMaskClosed onClosed);

/// A mask filled from `entry`. Saving rewrites its row or, with `isNew`, adds a search.
QDialog* ShowEditMask(QWidget* parent, const TMaskServices& services, const TSearchEntry& entry, bool isNew,
                      TOnMaskClosed onClosed);

/// Lets the dealer choose car searches and writes them to a .vd file.
QDialog* ShowSearchExport(QWidget* parent, const TMaskServices& services);

/// Lets the dealer add car searches from a .vd file. `onClosed` gets their new row ids, which may be none.
QDialog* ShowSearchImport(QWidget* parent, const TMaskServices& services,
                          std::function<void(const QList<int>& ids)> onClosed);

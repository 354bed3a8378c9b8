#pragma once

#include "db/db_handling.h"
#include "ui/vur_combo_box.h"

#include <QPointer>

class TTranslationHandling;

/// An entry of the filter box: a saved search, or `AllSearches`.
struct TVURFilterEntry
{
    int SEID = AllSearches;
    QString Text;
};

/// Chooses the saved search whose vehicles a watch list shows, and remembers a choice for each category. Only the mouse
/// changes it, and only in the open list. Lives on the UI thread.
class TVURFilterBox final : public TVURComboBox
{
    Q_OBJECT

public:
    explicit TVURFilterBox(QWidget* parent = nullptr);

    /// Shows a category's entries with its remembered choice; when that is not among them, the first is chosen.
    void SetFilterItems(TSearchEntryType dataType, const QList<TVURFilterEntry>& items);

    std::optional<TVURFilterEntry> FilterItem(int index) const;
    int SelectedID(TSearchEntryType type) const { return fActiveIDs[type]; }

signals:
    /// The dealer has chosen an entry.
    void OnFilterChange(TSearchEntryType dataType);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DoFilterChange();

    TSearchEntryType fDataType = sePKW;
    TPerCategory<int> fActiveIDs;
};

/// Fills the filter box, and says which parked offers its choice shows. Lives on the UI thread.
class TParkingFilterHandling
{
public:
    TParkingFilterHandling(TDBHandling& db, const TTranslationHandling& translation)
        : fDB(db), fTranslation(translation)
    {
    }

    /// From now on it is the choice of this box that counts; before, all offers are shown.
    void PrepareFilterBox(TVURFilterBox& box, TSearchEntryType type);

    bool DoViewOnParkingplace(const TDataEntry& offer) const;

    static QString GetFilterText(const TSearchEntry& search);

private:
    TDBHandling& fDB;
    const TTranslationHandling& fTranslation;
    QPointer<TVURFilterBox> fBox;
};

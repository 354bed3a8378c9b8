#pragma once

#include "resultlist/list_filter.h"
#include "resultlist/list_setup.h"
#include "resultlist/saved_list.h"

#include <QWidget>

class IClock;
class QKeyEvent;
class TDataPainter;
class TIniFile;
class TListModel;
class TListView;
class TTranslationHandling;
enum class TCardArea;

/// The one control behind every list of offers or saved searches. Lives on the UI thread.
///
/// It follows the skin and the language by itself. Whatever takes a handle does nothing when that row is gone, and
/// the receiver of any signal may add and remove rows.
class TVURDataList final : public QWidget
{
    Q_OBJECT

public:
    /// Starts with cards; rated lists start as a table.
    TVURDataList(const TListSetup& setup, const TTranslationHandling& translation, IClock& clock,
                 QWidget* parent = nullptr);
    ~TVURDataList() override;

    const TListSetup& Setup() const { return fSetup; }
    TSearchEntryType DataType() const { return fSetup.DataType; }

    TViewMode ViewMode() const;
    /// Switches between cards and table, where the list has both.
    void SetViewMode(TViewMode mode);
    bool EnableHotKeys() const { return fEnableHotKeys; }
    void SetEnableHotKeys(bool enable) { fEnableHotKeys = enable; }

    // Adding, changing and removing.

    /// Adds an offer where the sort order puts it: among equals first or last. `oldId` is the vehicle id that a car
    /// had in the feed, for `VehicleHash`.
    TRowHandle AddDataEntry(const TDataEntry& offer, bool insertAtTop = true, int oldId = 0);
    /// Like adding them one after the other, but as one update.
    void AddDataEntries(const TDataEntries& offers, bool insertAtTop = false);
    /// The few offers of one answer, each on top of the one before, as one update. Answers their rows.
    TRowHandles AddFeedOffers(const QList<TFeedOffer>& offers);
    TRowHandle AddSearchEntry(const TSearchEntry& search);
    void AddSearchEntries(const TSearchEntries& searches);

    /// Changes a row in place and shows it; false when it is gone. `change` must leave the list alone.
    bool UpdateOffer(const TRowHandle& row, const std::function<void(TDataEntry&)>& change);
    bool UpdateSearch(const TRowHandle& row, const std::function<void(TSearchEntry&)>& change);

    void DeleteNode(const TRowHandle& row) { DeleteNodes({row}); }
    /// One update, however many rows go.
    void DeleteNodes(const TRowHandles& rows);
    void Clear() { DeleteNodes(Rows()); }

    // Looking rows up. Hidden rows count, texts are compared ignoring case, and of several rows the topmost is meant.

    int Count() const;
    TRowHandles Rows() const;
    TRowHandles VisibleRows() const;
    /// By the database row id of the offer or search.
    TRowHandle FindNodeByID(int id) const;
    /// By the offer's id in the feed.
    TRowHandle FindNodeByIntID(const QString& intId) const;
    /// By the marketplace's listing id.
    TRowHandle FindNodeBySrcID(const QString& srcId) const { return FindAllNodesBySrcID(srcId).value(0); }
    TRowHandles FindAllNodesBySrcID(const QString& srcId) const;
    /// The feed's vehicle ids of the cars in the list, each with its offer's `IntID`.
    QHash<int, QString>& VehicleHash();

    /// Copies of all offers, for `SaveListToFile`.
    TListSnapshot Snapshot() const;

    // Selection, filter and order.

    /// Empty when no row is selected, or the filter hides it.
    TRowHandle SelectedItem() const;
    /// Selects a row and scrolls it into view.
    void SelectNode(const TRowHandle& row);

    const TListFilter& Filter() const;
    void SetFilter(const TListFilter& filter);

    /// The captions of the columns by their numbers, for a sort box.
    QStringList ColumnCaptions() const;
    /// -1 while the rows stay as they were added.
    int SortColumn() const;
    Qt::SortOrder SortDirection() const;
    void SortTree(int column, Qt::SortOrder direction);

    /// Width, position and visibility of the columns, in the section named like the list's `objectName`.
    void LoadColumnLayout(const TIniFile& ini);
    void SaveColumnLayout(TIniFile& ini) const;

signals:
    /// Rows were added or removed.
    void OnListChanged();
    void OnSortChanged();
    void OnSelectionChanged(const TRowHandle& row);
    /// `row` is the one that was just selected by it, or empty below the rows.
    void OnContextMenu(const TRowHandle& row, const QPoint& globalPosition);

    /// A click on a row, its telephone, print and comment buttons included.
    void OnItemClick(const TRowHandle& row);
    /// A double click, or Enter.
    void OnShowMarketplaceClick(const TRowHandle& row);
    void OnDownloadPicture(const TRowHandle& row, const QString& url);

    /// The receiver deletes the row, as only it knows whether the database has let go of it.
    void OnRemoveClick(const TRowHandle& row);
    void OnParkClick(const TRowHandle& row);
    void OnTelephoneClick(const TRowHandle& row);
    void OnCommentClick(const TRowHandle& row);
    void OnPrintClick(const TRowHandle& row);
    void OnPriceHistoryClick(const TRowHandle& row);

    // The switches of a saved search. The receiver flips them with `UpdateSearch`.
    void OnActiveClick(const TRowHandle& row);
    void OnDirectCallClick(const TRowHandle& row);
    void OnAppNotifyClick(const TRowHandle& row);
    void OnEMailNotifyClick(const TRowHandle& row);

private:
    void RowsAdded();
    void Select(const TRowHandle& row);
    void SetOpen(const TRowHandle& row, bool isOpen);

    // In data_list_input.cpp.
    void ConnectInput();
    void Press(const TRowHandle& row);
    void Click(const TRowHandle& row, TCardArea area);
    void DoubleClick(const TRowHandle& row, TCardArea area);
    bool RunHotKey(const QKeyEvent& key);
    bool RunRowKey(const QKeyEvent& key, const TRowHandle& row);
    void MoveTo(const TRowHandle& row);
    template <class TSignal>
    bool IsHeard(TSignal signal) const;

    const TListSetup fSetup;
    std::unique_ptr<TListModel> fModel;
    std::unique_ptr<TDataPainter> fPainter;
    std::unique_ptr<TListView> fView;
    std::unique_ptr<QWidget> fBand;
    bool fEnableHotKeys = false;
};

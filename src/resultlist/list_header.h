#pragma once

#include "resultlist/columns.h"

#include <QHeaderView>

#include <vector>

class TIniFile;

/// The column header of a list: keeps each column within its limits, offers the menu that hides columns, and
/// remembers the table's layout while the list shows cards. Lives on the UI thread.
class TListHeader final : public QHeaderView
{
    Q_OBJECT

public:
    TListHeader(std::span<const TColumn> columns, QWidget* parent);

    /// Shows the table's columns, or only the one behind them that holds the cards.
    void ShowTable(bool table);

    void LoadLayout(const TIniFile& ini, const QString& section);
    void SaveLayout(TIniFile& ini, const QString& section) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int column) const override;
    QSize sectionSizeFromContents(int column) const override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct TColumnState
    {
        int Width;
        bool IsVisible = true;
    };

    int ColumnCount() const { return static_cast<int>(fColumns.size()); }
    int Limited(int column, qint64 width) const;
    /// What a column's caption shows in this width, cut short where it does not fit.
    QString ShownCaption(int column, int width) const;
    void KeepWidth(int column, int width);
    void Apply();

    const std::span<const TColumn> fColumns;
    std::vector<TColumnState> fStates;
    bool fShowsTable = false;
};

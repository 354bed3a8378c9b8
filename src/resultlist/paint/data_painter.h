#pragma once

#include "base/clock.h"
#include "resultlist/list_setup.h"
#include "resultlist/paint/table_cell.h"
#include "resultlist/paint/thumbnails.h"

#include <QJsonObject>

enum class TCardArea;

/// Draws the rows of one list, and keeps what makes the next paint fast. Lives on the UI thread.
class TDataPainter final : public QObject
{
    Q_OBJECT

public:
    TDataPainter(const TListSetup& setup, const TTranslationHandling& translation, const IClock& clock);

    /// Takes the skin and the time for the rows that are painted next.
    void Prepare(const QPalette& palette);

    void PaintCard(QPainter& painter, const QRect& rect, const TVURDataEntry& row, const TRowLook& look);
    void PaintCell(QPainter& painter, const QRect& rect, const TVURDataEntry& row, const TRowLook& look,
                   const TColumn& column);
    int CellWidth(const TVURDataEntry& row, const TColumn& column);

    /// What a tooltip says at `point` of a card, or of a cell when `column` is given, painted in `rect`: what a button
    /// or switch does, or the whole of a text that is cut short there. Empty where there is nothing to say.
    QString ToolTip(const QRect& rect, const TVURDataEntry& row, const TColumn* column, QPoint point, TCardArea area);

    /// What the painter paints with: the list's setup, the time and the skin's colours.
    QJsonObject ToJson() const;

signals:
    /// Rows would now be painted differently: a picture is ready, or the language is another.
    void LookChanged();

private:
    TTableCell Cell(const TVURDataEntry& row, const TColumn& column) const;
    TCanvas Canvas(QPainter& painter, const TVURDataEntry& row, const TRowLook& look);

    const TListSetup fSetup;
    const IClock& fClock;
    TVURDataListLanguage fCaptions;
    TPaintCache fCache;
    TThumbnails fThumbnails;
    TListColors fColors;
    QDateTime fNow;
    std::vector<TCutText>* fCutTexts = nullptr;
};

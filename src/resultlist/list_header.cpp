/*
 * Keeps width and visibility of each table column in `fStates` and applies them to the header's
 * sections. Behind the table's columns lies one more section, numbered `ColumnCount()`, that holds
 * the cards; `Apply` shows either that one or the table's. User changes and loaded layouts go into
 * `fStates` first, so they outlast a switch to cards. Positions are not kept there but in the
 * header's own visual order.
 */
#include "list_header.h"

#include "base/ini_file.h"
#include "resultlist/paint/canvas.h"
#include "ui/gui_utils.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>

namespace {

constexpr int HeaderHeight = 24;
constexpr int CaptionMargin = 3;

QString Key(const char* prefix, int column)
{
    // Builds names such as "col3". The number is the column's designed one and not its position on
    // screen, so reordering the designed columns would give stored layouts to the wrong ones.
    return prefix + QString::number(column);
}

void PaintSortMark(QPainter& painter, const QRect& section, Qt::SortOrder order, const QColor& color)
{
    const double x = section.center().x();
    // The mark is four pixels high: ascending puts the tip at 1 and the base at 5, so it points
    // up, and descending swaps them.
    const double tip = section.top() + (order == Qt::AscendingOrder ? 1 : 5);
    const double base = section.top() + (order == Qt::AscendingOrder ? 5 : 1);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(QPolygonF({{x - 4, base}, {x + 4, base}, {x, tip}}));
}

} // namespace

TListHeader::TListHeader(std::span<const TColumn> columns, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), fColumns(columns)
{
    // A column starts wide enough for its caption.
    for (int column = 0; column < ColumnCount(); ++column) {
        const int caption = sectionSizeFromContents(column).width();
        // The limits win over the caption: a width of 40 with a caption needing 52 and a maximum
        // of 50 starts at 50.
        fStates.push_back({Limited(column, std::max(fColumns[column].Width, caption))});
    }
    // Otherwise the style's own minimum could keep a section wider than its column's `MinWidth`.
    setMinimumSectionSize(1);
    setSectionsMovable(true);
    setSectionsClickable(true);
    setSortIndicator(-1, Qt::AscendingOrder);
    connect(this, &QHeaderView::sectionResized, this, [this](int column, int, int width) { KeepWidth(column, width); });
}

void TListHeader::ShowTable(bool table)
{
    // Set before `Apply`, which reads it to choose the sections.
    fShowsTable = table;
    Apply();
    setVisible(table);
}

void TListHeader::LoadLayout(const TIniFile& ini, const QString& section)
{
    std::vector<std::pair<qint64, int>> order;
    for (int column = 0; column < ColumnCount(); ++column) {
        // A missing width or position keeps the present one, while a missing visibility means
        // shown. Widths from the file are limited like dragged ones.
        fStates[column] = {Limited(column, ini.ReadInteger(section, Key("col", column), fStates[column].Width)),
                           ini.ReadBool(section, Key("vis", column), true)};
        order.emplace_back(ini.ReadInteger(section, Key("pos", column), visualIndex(column)), column);
    }
    // Sorting makes a whole order of positions that are missing, doubled or out of range.
    std::ranges::sort(order);
    // Filling from the left leaves the positions already settled untouched. Stored positions 5, 0,
    // 0 for columns 0, 1, 2 sort to the order 1, 2, 0, equal positions going by column number.
    for (int position = 0; position < ColumnCount(); ++position)
        moveSection(visualIndex(order[position].second), position);
    Apply();
}

void TListHeader::SaveLayout(TIniFile& ini, const QString& section) const
{
    for (int column = 0; column < ColumnCount(); ++column) {
        // Taken from `fStates` because a hidden section reports a size of 0; this way the layout
        // can be saved while cards are shown.
        ini.WriteInteger(section, Key("col", column), fStates[column].Width);
        ini.WriteInteger(section, Key("pos", column), visualIndex(column));
        ini.WriteBool(section, Key("vis", column), fStates[column].IsVisible);
    }
}

// The style's own section has margins and a sort mark that would leave these narrow columns no room for a caption.
void TListHeader::paintSection(QPainter* painter, const QRect& rect, int column) const
{
    if (column >= ColumnCount())
        return;
    const TListColors colors(palette());
    painter->fillRect(rect, palette().window());
    painter->fillRect(rect.right(), rect.top(), 1, rect.height(), colors.Frame);
    painter->fillRect(rect.left(), rect.bottom(), rect.width(), 1, colors.Frame);

    const QRect room = rect.adjusted(CaptionMargin, 2, -CaptionMargin, 0);
    const QFont font = ListFont(TFont::Plain);
    const bool isCentred = fColumns[column].Kind == TCellKind::Accident;
    painter->setFont(font);
    painter->setPen(colors.Text);
    painter->drawText(room, Qt::AlignVCenter | (isCentred ? Qt::AlignHCenter : Qt::AlignLeft),
                      ShownCaption(column, rect.width()));
    if (column == sortIndicatorSection())
        PaintSortMark(*painter, rect, sortIndicatorOrder(), colors.Selection);
}

bool TListHeader::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // Beside the sections the index is -1, and the cards' section has no caption, so both are
        // left to the base class.
        const int column = logicalIndexAt(static_cast<QHelpEvent*>(event)->pos());
        if (column >= 0 && column < ColumnCount() &&
            TGUIUtils::ShowWholeText(event, viewport(), ShownCaption(column, sectionSize(column)),
                                     fColumns[column].Caption))
            return true;
    }
    return QHeaderView::viewportEvent(event);
}

QString TListHeader::ShownCaption(int column, int width) const
{
    // A section of 50 pixels gives 45 for the text. The spare pixel, also added in
    // `sectionSizeFromContents`, keeps a caption that just fits from being cut.
    const int room = width - 2 * CaptionMargin + 1;
    return QFontMetrics(ListFont(TFont::Plain)).elidedText(fColumns[column].Caption, Qt::ElideRight, room);
}

QSize TListHeader::sectionSizeFromContents(int column) const
{
    const QString caption = column < ColumnCount() ? fColumns[column].Caption : "";
    return {QFontMetrics(ListFont(TFont::Plain)).horizontalAdvance(caption) + 2 * CaptionMargin + 1, HeaderHeight};
}

void TListHeader::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    // `popup` returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The last visible column cannot be unticked, since an empty header would leave no place to
    // open this menu.
    const bool isOneLeft = std::ranges::count(fStates, true, &TColumnState::IsVisible) == 1;
    for (int column = 0; column < ColumnCount(); ++column) {
        QAction* action = menu->addAction(fColumns[column].Caption);
        action->setCheckable(true);
        action->setChecked(fStates[column].IsVisible);
        action->setDisabled(isOneLeft && fStates[column].IsVisible);
        // Connected after `setChecked`, so that filling the menu does not count as a change by the
        // user.
        connect(action, &QAction::toggled, this, [this, column](bool isVisible) {
            fStates[column].IsVisible = isVisible;
            Apply();
        });
    }
    menu->popup(event->globalPos());
}

int TListHeader::Limited(int column, qint64 width) const
{
    // Limited before narrowing, so a stored 5000000000 becomes `MaxWidth` instead of overflowing.
    // `MinWidth` must not exceed `MaxWidth`, as `std::clamp` requires.
    return static_cast<int>(std::clamp<qint64>(width, fColumns[column].MinWidth, fColumns[column].MaxWidth));
}

void TListHeader::KeepWidth(int column, int width)
{
    // Hiding a column reports it as resized to nothing.
    if (column >= ColumnCount() || width == 0)
        return;
    fStates[column].Width = Limited(column, width);
    // This reports a resize and calls the method again, but ends there: a drag to 500 with a
    // maximum of 200 stores 200 and resizes, and the second call finds the size already right.
    resizeSection(column, fStates[column].Width);
}

// Sections exist only once the header has a model, so the constructor just fills `fStates` and
// this must run later.
void TListHeader::Apply()
{
    for (int column = 0; column < ColumnCount(); ++column) {
        resizeSection(column, fStates[column].Width);
        setSectionHidden(column, !fShowsTable || !fStates[column].IsVisible);
        // A column whose limits are equal has no room to move, so its edge cannot be dragged at
        // all.
        if (fColumns[column].MinWidth == fColumns[column].MaxWidth)
            setSectionResizeMode(column, Fixed);
    }
    setSectionHidden(ColumnCount(), fShowsTable);
}

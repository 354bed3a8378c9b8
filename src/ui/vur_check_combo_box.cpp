/*
 * Keeps a tick in each item's check state and shows the ticked items as one text in the closed
 * box. Clicks, the space bar, the context menu and SetText() all end in Tick(), which rewrites
 * every row and settles the first one from the rest. ShowTicks() then renews the tool tip and the
 * box and emits Changed. The combo box's own current item plays no part in the value.
 */
#include "vur_check_combo_box.h"

#include "ui/form_texts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeyEvent>
#include <QStylePainter>
#include <QStyledItemDelegate>

TVURCheckComboBox::TVURCheckComboBox(const TTranslationHandling& translation, QWidget* parent) : TVURComboBox(parent)
{
    setItemDelegate(new QStyledItemDelegate(this));
    // Keys arrive at the view and mouse events at its viewport, so both are watched. A view set
    // later would not be.
    view()->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
    AddCommands(translation);
}

void TVURCheckComboBox::SetItems(const QStringList& items)
{
    clear();
    addItems(items);
    setEnabled(!items.isEmpty());
    // An empty text names no item, so a new list starts with its first item ticked.
    SetText({});
}

QString TVURCheckComboBox::Text() const
{
    QStringList ticked;
    for (int row = 0; row < count(); ++row) {
        if (IsTicked(row))
            ticked << itemText(row);
    }
    return ticked.join(u';');
}

void TVURCheckComboBox::SetText(const QString& text)
{
    const QStringList names = text.split(u';');
    // The first row is never asked for. Its own name ticks it all the same, as long as no other
    // item is named, so what Text() gives can be set again.
    Tick([&](int row) { return names.contains(itemText(row)); });
}

void TVURCheckComboBox::TickFirstToo()
{
    if (count() == 0 || IsTicked(0))
        return;
    // Written past Tick(), which would untick the first row beside others. The next Tick()
    // restores the usual rule.
    setItemData(0, Qt::Checked, Qt::CheckStateRole);
    ShowTicks();
}

bool TVURCheckComboBox::eventFilter(QObject* watched, QEvent* event)
{
    // Taking these events keeps the list open for the next tick.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The second press of a quick pair arrives as a double click and has to count too, or
        // every other fast click would be lost.
        fIsPressedInList = true;
        break;
    case QEvent::MouseButtonRelease:
        // The click that opens the list is pressed on the box but may be released over the list.
        // It finds the flag unset and ticks nothing, yet its release is taken as well, so the list
        // stays open.
        if (std::exchange(fIsPressedInList, false))
            Toggle(view()->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).row());
        return true;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Space)
            break;
        Toggle(view()->currentIndex().row());
        return true;
    default:
        break;
    }
    return TVURComboBox::eventFilter(watched, event);
}

void TVURCheckComboBox::paintEvent(QPaintEvent*)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The text is cut to the edit field, less 2 pixels, and ends in an ellipsis if it is too long.
    option.currentText = fontMetrics().elidedText(Text().replace(";", "; "), Qt::ElideRight, field.width() - 2);

    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void TVURCheckComboBox::keyPressEvent(QKeyEvent* event)
{
    // A closed box has no current item that the arrows could move.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        showPopup();
    else
        TVURComboBox::keyPressEvent(event);
}

void TVURCheckComboBox::wheelEvent(QWheelEvent* event)
{
    // Never changes anything, even with the focus; the ignored event goes on to the parent, which
    // may scroll.
    event->ignore();
}

bool TVURCheckComboBox::IsTicked(int row) const
{
    return itemData(row, Qt::CheckStateRole).toInt() == Qt::Checked;
}

void TVURCheckComboBox::Toggle(int row)
{
    // Flips one row and keeps the others. A click beside all items gives row -1, which matches
    // none. Clicking the first row cannot clear other ticks, as its own tick is derived from them.
    Tick([&](int other) { return IsTicked(other) != (other == row); });
}

void TVURCheckComboBox::Tick(const std::function<bool(int)>& wanted)
{
    bool isAny = true;
    // Runs upwards so that the first row comes last, when isAny tells whether all others are
    // unticked. With rows 0 to 3 and only row 2 wanted, isAny turns false at row 2 and row 0 ends
    // unticked. Each row is asked about before it is written, so `wanted` may read the old tick.
    for (int row = count() - 1; row >= 0; --row) {
        const bool isTicked = row == 0 ? isAny : wanted(row);
        isAny = isAny && !isTicked;
        setItemData(row, isTicked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    ShowTicks();
}

void TVURCheckComboBox::ShowTicks()
{
    // The tool tip lists the items one per line, and only if there are at least two.
    setToolTip(Text().contains(u';') ? Text().replace(u';', u'\n') : QString());
    update();
    // Sent even if no tick has changed, so a listener that calls SetText() in reply would call
    // itself again.
    emit Changed();
}

void TVURCheckComboBox::AddCommands(const TTranslationHandling& translation)
{
    const TFormTexts texts = TranslateForm(translation, "checkcombo");
    const std::pair<const char*, std::function<bool(int)>> commands[] = {
        {"all", [](int) { return true; }},
        {"none", [](int) { return false; }},
        {"invert", [this](int row) { return !IsTicked(row); }},
    };
    for (const auto& [key, wanted] : commands) {
        QAction* action = texts.BindText(key, new QAction(this));
        // Each action keeps its own copy of the function, since the array ends with this method.
        connect(action, &QAction::triggered, this, [this, wanted = wanted] { Tick(wanted); });
        addAction(action);
    }
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

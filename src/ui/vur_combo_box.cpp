/*
 * Fits the drop-down list to its items and lets the wheel change the value only while the box has
 * the focus.
 */
#include "vur_combo_box.h"

#include <QAbstractItemView>
#include <QWheelEvent>

TVURComboBox::TVURComboBox(QWidget* parent) : QComboBox(parent)
{
    setMaxVisibleItems(20);
    // Leaves out focus by wheel: otherwise the first turn would bring the focus and pass the test
    // in wheelEvent().
    setFocusPolicy(Qt::StrongFocus);
    setInsertPolicy(NoInsert);
}

void TVURComboBox::showPopup()
{
    // The scroll bar's width is added so that it does not cover the longest item.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    QComboBox::showPopup();
}

void TVURComboBox::wheelEvent(QWheelEvent* event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

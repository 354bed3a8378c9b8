/*
 * Joins a check box and a month field into one optional date: the tick decides whether Date()
 * gives the field's value or an invalid date.
 */
#include "vur_month_picker.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

TVURMonthPicker::TVURMonthPicker(QDate today, QWidget* parent)
    : QWidget(parent), fTick(new QCheckBox(this)), fMonth(new QDateEdit(this))
{
    fMonth->setDisplayFormat("MM/yyyy");
    fMonth->setDateRange(EarliestDate(), {today.year(), 12, 31});
    fMonth->setDate({2014, 4, 1});
    // The toggled signal comes only with a change, so the field's first state is set by hand to
    // match the empty box.
    fMonth->setEnabled(false);
    connect(fTick, &QCheckBox::toggled, fMonth, &QWidget::setEnabled);
    setFocusProxy(fTick);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(2);
    layout->addWidget(fTick);
    layout->addWidget(fMonth, 1);
}

QDate TVURMonthPicker::LatestDate() const
{
    return fMonth->maximumDate();
}

QDate TVURMonthPicker::Date() const
{
    // The limit is 1 February 1900, so any day of January 1900 counts as no date, even when
    // ticked.
    return fTick->isChecked() && fMonth->date() >= EarliestDate().addMonths(1) ? fMonth->date() : QDate();
}

void TVURMonthPicker::SetDate(QDate date, bool isTicked)
{
    fMonth->setDate(date);
    fTick->setChecked(isTicked);
}

#pragma once

#include <QDate>
#include <QWidget>

class QCheckBox;
class QDateEdit;

/// A month and year with a tick box, for one end of a range that may stay open. It keeps the day it was given.
class TVURMonthPicker : public QWidget
{
    Q_OBJECT

public:
    static QDate EarliestDate() { return {1900, 1, 1}; }

    /// Starts unticked, and reaches to the end of the year of `today`.
    explicit TVURMonthPicker(QDate today, QWidget* parent = nullptr);

    QDate LatestDate() const;

    /// Invalid while the box is unticked or shows the earliest month.
    QDate Date() const;
    void SetDate(QDate date, bool isTicked);

private:
    QCheckBox* const fTick;
    QDateEdit* const fMonth;
};

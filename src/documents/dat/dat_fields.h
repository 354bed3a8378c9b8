#pragma once

#include "model/data_entry.h"

/// A field of DAT's valuation form, and what goes into it.
struct TDATField
{
    QString Selector;
    QString Value;

    /// The statement that sets it.
    QString Script() const;
};

/// Location, first registration, mileage and make, as far as the form can take them.
QList<TDATField> DATFields(const TDataEntry& car, const QString& postalCode);

#pragma once

#include "documents/paper/paper.h"
#include "model/data_entry.h"
#include "settings/properties.h"

/// All that an exposé shows, as a plain value. Pictures are paths.
struct TExposeContent
{
    static constexpr int MaxPictures = 6;

    /// Its `Costs` are printed as they stand.
    TDataEntry Vehicle;
    /// The contact data, and the header picture with its alignment.
    TProperties Dealer;
    QString DescriptionHtml;
    QString MainPicture;
    QStringList Pictures;
};

/// The offer as the edit page first shows it.
TDataEntry ExposeVehicle(const TDataEntry& offer);

/// The vehicle's title as part of a file name, or the time for want of one. It cannot lead out of its folder.
QString MakeFileTitle(const QString& title, const QDateTime& now);

/// Cover, data page and, for more than one picture, the picture page; in German. Loads the pictures, so it is for a
/// worker. The dealer is its author.
TPaperDocument ExposeDocument(const TExposeContent& content, TPaperInfo info);

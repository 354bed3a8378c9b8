#pragma once

#include "base/clock.h"
#include "model/data_entry.h"
#include "support/standin/stand_in.h"
#include "ui/translation.h"

/// What the readers share. Its user data folder is a temporary one.
struct TSurroundings
{
    /// The path of a file that holds `content` until the next call.
    QString FileWith(const QByteArray& content) const;

    /// Takes offers down the rest of their road: sorted and painted in a list, rendered as a page, written out.
    void Show(const TDataEntries& offers);

    TStandIn StandIn;
    const TFolders Folders = StandIn.Folders();
    TSystemClock Clock;
    TTranslationHandling Translation{Folders.ProgramFile("lang")};
};

/// Something that reads bytes from outside, with input that it understands.
struct TReader
{
    QByteArrayList Samples;
    std::function<void(const QByteArray&)> Read;
};

// In service_readers.cpp: the services, the phone and the price definitions.
TReader AccountAnswer(TSurroundings& around);
TReader DialApp(TSurroundings& around);
TReader DialProfiles(TSurroundings& around);
TReader HTTPAnswer(TSurroundings& around);
TReader ParkingAnswer(TSurroundings& around);
TReader Picture(TSurroundings& around);
TReader PriceArchive(TSurroundings& around);
TReader PriceFile(TSurroundings& around);
TReader TOPOffers(TSurroundings& around);

/// By their names.
const QMap<QString, TReader (*)(TSurroundings&)>& Readers();

#pragma once

#include "model/data_entry.h"
#include "net/http_options.h"

#include <optional>
#include <stop_token>

// Parking from another process, which hands over the address of a car on Mobile or AutoScout24. For any thread.

/// The listing that another process has handed over.
struct THandOver
{
    TMarketplace Marketplace = mpNone;
    QString ListingID;
    /// As it was handed over.
    QString Address;
    /// The page that tells the whole offer.
    QString PrintView;
};

/// Reads a payload: four bytes that mean nothing, the length of the address in one byte, and its ANSI bytes. Nothing
/// when it is cut short or names no listing of the two.
std::optional<THandOver> ParseHandOver(const QByteArray& payload, const TServerData& servers);

/// Nothing when the print view is not to be had or shows no vehicle. Blocks a worker, and returns at once on stop.
std::optional<TDataEntry> LoadHandedOverOffer(const THandOver& handOver, const THTTPOptions& options,
                                              const QDateTime& now, const std::stop_token& stop);

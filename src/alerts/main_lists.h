#pragma once

#include "resultlist/data_list.h"

/// All that the data module asks of the main window; everything else reaches it as a signal.
class IMainWindow
{
public:
    virtual ~IMainWindow() = default;

    /// The parent of questions and messages.
    virtual QWidget& Window() = 0;

    virtual TVURDataList& CarsList(TSearchEntryType type) = 0;
    virtual TVURDataList& ParkingList(TSearchEntryType type) = 0;
    virtual TVURDataList& MasksList(TSearchEntryType type) = 0;
    virtual TVURDataList& RankedList() = 0;
    virtual TVURDataList& TopOffersList() = 0;
};

/// The main window's lists as the services see them. The window comes after the services and goes before them, so
/// whatever runs by itself asks `IsAttached` first. Lives on the UI thread.
class TMainLists
{
public:
    void Attach(IMainWindow* window) { fWindow = window; }
    bool IsAttached() const { return fWindow != nullptr; }

    /// Null while there is none.
    QWidget* Window() const { return fWindow ? &fWindow->Window() : nullptr; }
    /// Whether the window is on the screen: neither hidden nor minimised.
    bool IsWindowShown() const;

    TVURDataList& Cars(TSearchEntryType type) const { return fWindow->CarsList(type); }
    TVURDataList& Parking(TSearchEntryType type) const { return fWindow->ParkingList(type); }
    TVURDataList& Masks(TSearchEntryType type) const { return fWindow->MasksList(type); }
    TVURDataList& Ranked() const { return fWindow->RankedList(); }
    TVURDataList& TopOffers() const { return fWindow->TopOffersList(); }

    /// The row of a live list that holds the offer with this feed id, whether or not its row id has come: it is how
    /// whatever names a listed offer later finds it. Empty when the offer is listed no more.
    TRowHandle FindListed(TSearchEntryType type, const QString& intId) const;

    /// The rows of all eight lists together.
    int GetCurrentCarsCount() const;
    int GetCurrentParkingCount() const;

    /// Whether closing without saving would lose a vehicle.
    bool HasUnparkedCars() const { return GetCurrentCarsCount() > 0; }

private:
    IMainWindow* fWindow = nullptr;
};

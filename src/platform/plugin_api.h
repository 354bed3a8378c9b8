#pragma once

#include <cstdint>

// All that a plug-in needs to include. A plug-in is a shared object in the folder plugins/ that exports
//
//     extern "C" IVURPlugin* InitPlugin();
//
// and keeps the object it returns alive. Texts are UTF-8.

/// A new car offer. It and its texts last only for the call that hands it over.
struct IVURItem
{
    int Marketplace;
    /// Milliseconds of the system's tick count.
    std::int64_t Time;
    const char* CarLabel;
    const char* URL;
    double Price;
    const char* Phone;
};

class IVURPlugin
{
public:
    virtual const char* Name() const = 0;
    virtual const char* Author() const = 0;
    virtual const char* Comment() const = 0;
    virtual const char* Version() const = 0;

    /// Called on the UI thread for every new car offer, so it has to return at once.
    virtual void OnNewItem(const IVURItem& item) = 0;

protected:
    ~IVURPlugin() = default;
};

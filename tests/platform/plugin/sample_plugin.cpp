#include "platform/plugin_api.h"

#include <stdexcept>
#include <string>

namespace {

/// Shows the last offer it was handed as its comment, and fails on one without a price.
class TSamplePlugin final : public IVURPlugin
{
public:
    const char* Name() const override { return "Sample"; }
    const char* Author() const override { return "VUR Rido"; }
    const char* Comment() const override { return fLastOffer.c_str(); }
    const char* Version() const override { return "1.0"; }

    void OnNewItem(const IVURItem& item) override
    {
        if (item.Price == 0)
            throw std::invalid_argument("no price");
        fLastOffer = std::string(item.CarLabel) + ", " + item.Phone;
    }

private:
    std::string fLastOffer;
};

} // namespace

extern "C" IVURPlugin* InitPlugin()
{
    static TSamplePlugin plugin;
    return &plugin;
}

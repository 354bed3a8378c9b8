#include "tool_tips.h"

namespace {

struct TAreaTip
{
    TCardArea Area;
    const char* Key;
    /// The switch of a saved search that the area flips.
    bool TSearchEntry::*Switch = nullptr;
};

constexpr TAreaTip AreaTips[] = {
    {TCardArea::Telephone, "tipcall"},
    {TCardArea::Park, "tippark"},
    {TCardArea::Delete, "tipdelete"},
    {TCardArea::Comment, "tipcomment"},
    {TCardArea::Print, "tipprint"},
    {TCardArea::PriceHistory, "tippricehistory"},
    {TCardArea::EMailNotify, "tipmail", &TSearchEntry::DoEmailNotify},
    {TCardArea::AppNotify, "tipapp", &TSearchEntry::DoAppNotify},
    {TCardArea::DirectCall, "tipdirectcall", &TSearchEntry::DoDirectCall},
    {TCardArea::Active, "tipactive", &TSearchEntry::IsActive},
};

} // namespace

QString AreaToolTip(TCardArea area, const TVURDataEntry& row, TVURDataListLanguage& captions)
{
    const auto* tip = std::ranges::find(AreaTips, area, &TAreaTip::Area);
    if (tip == std::end(AreaTips))
        return {};
    const QString does = captions[tip->Key];
    if (!tip->Switch)
        return does;
    return does + ": " + captions[row.SearchesData.*tip->Switch ? "tipon" : "tipoff"];
}

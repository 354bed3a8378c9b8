/*
 * Puts together the tooltip of a card's button or switch from translated captions. The table gives
 * the text for an area, and SwitchFlag tells whether the area is a switch whose state in the row's
 * saved search has to be added.
 */
#include "tool_tips.h"

#include "resultlist/paint/search_card.h"

namespace {

struct TAreaTip
{
    TCardArea Area;
    const char* Key;
};

constexpr TAreaTip AreaTips[] = {
    {TCardArea::Telephone, "tipcall"},   {TCardArea::Park, "tippark"},     {TCardArea::Delete, "tipdelete"},
    {TCardArea::Comment, "tipcomment"},  {TCardArea::Print, "tipprint"},   {TCardArea::PriceHistory, "tippricehistory"},
    {TCardArea::EMailNotify, "tipmail"}, {TCardArea::AppNotify, "tipapp"}, {TCardArea::DirectCall, "tipdirectcall"},
    {TCardArea::Active, "tipactive"},
};

} // namespace

QString AreaToolTip(TCardArea area, const TVURDataEntry& row, TVURDataListLanguage& captions)
{
    const auto* tip = std::ranges::find(AreaTips, area, &TAreaTip::Area);
    if (tip == std::end(AreaTips))
        return {};
    const QString does = captions[tip->Key];
    const auto flag = SwitchFlag(area);
    // A plain button has no flag, so the search data is not consulted for it.
    if (!flag)
        return does;
    return does + ": " + captions[row.SearchesData.*flag ? "tipon" : "tipoff"];
}

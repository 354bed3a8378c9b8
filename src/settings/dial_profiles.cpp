#include "dial_profiles.h"

#include "base/files.h"
#include "base/json.h"

namespace {

constexpr std::pair<const char*, QString TVURRemoteDialProfile::*> TextMembers[] = {
    {"phonename", &TVURRemoteDialProfile::PhoneName},
    {"host", &TVURRemoteDialProfile::Host},
    {"port", &TVURRemoteDialProfile::Port},
    {"pairingcode", &TVURRemoteDialProfile::PairingCode},
    {"connectioncode", &TVURRemoteDialProfile::ConnectionCode},
};

} // namespace

void TVURRemoteDialProfiles::AddProfile(const TVURRemoteDialProfile& profile)
{
    Items.emplace_back();
    ReplaceProfile(Items.size() - 1, profile);
}

void TVURRemoteDialProfiles::ReplaceProfile(qsizetype index, const TVURRemoteDialProfile& profile)
{
    for (TVURRemoteDialProfile& other : Items)
        other.IsDefault = other.IsDefault && !profile.IsDefault;
    Items[index] = profile;
}

qsizetype TVURRemoteDialProfiles::GetDefaultIndex() const
{
    const auto found = std::ranges::find(Items, true, &TVURRemoteDialProfile::IsDefault);
    if (found != Items.end())
        return found - Items.begin();
    return Items.isEmpty() ? -1 : 0;
}

TVURRemoteDialProfiles TVURRemoteDialProfiles::LoadFromFile(const QString& path)
{
    TVURRemoteDialProfiles profiles;
    const QJsonArray elements = ParseJsonArray(ReadFile(path).ValueOr({})).value_or(QJsonArray());
    for (const QJsonValue element : elements) {
        if (!element.isObject())
            break;
        TVURRemoteDialProfile& profile = profiles.Items.emplace_back();
        profile.IsDefault = element["isdefault"].toBool();
        for (const auto& [key, member] : TextMembers)
            profile.*member = JsonText(element[key]);
        profile.DialMode = static_cast<TDialMode>(JsonInteger(element["dialmode"]));
    }
    return profiles;
}

TStatus TVURRemoteDialProfiles::SaveToFile(const QString& path) const
{
    std::vector<TJsonWriter> elements;
    for (const TVURRemoteDialProfile& profile : Items) {
        TJsonWriter& element = elements.emplace_back().Add("isdefault", profile.IsDefault);
        for (const auto& [key, member] : TextMembers)
            element.Add(key, profile.*member);
        element.Add("dialmode", int{profile.DialMode});
    }
    return WriteFile(path, TJsonLiteral(elements).Json, TFileAccess::OwnerOnly);
}

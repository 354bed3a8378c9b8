#pragma once

#include <QHash>
#include <QString>

class TTranslationHandling;

/// The keys of section [datalist] that the painters name. Equipment brings its own.
namespace Caption {
inline constexpr const char* EZ = "1";
inline constexpr const char* KM = "2";
inline constexpr const char* Color = "3";
inline constexpr const char* KW = "4";
inline constexpr const char* Build = "5";
inline constexpr const char* Fuel = "6";
inline constexpr const char* Gear = "7";
inline constexpr const char* Private = "8";
inline constexpr const char* Dealer = "9";
inline constexpr const char* Tel = "10";
inline constexpr const char* Manual = "29";
inline constexpr const char* Automatic = "30";
inline constexpr const char* Power = "31";
inline constexpr const char* Price = "32";
inline constexpr const char* Offeror = "33";
inline constexpr const char* ZIP = "34";
inline constexpr const char* Radius = "35";
inline constexpr const char* To = "36";
inline constexpr const char* VAT = "37";
inline constexpr const char* Axes = "39";
inline constexpr const char* TW = "40";
inline constexpr const char* Cargo = "41";
inline constexpr const char* CA = "42";
inline constexpr const char* New = "new";
inline constexpr const char* Cheap = "cheap";
inline constexpr const char* Fair = "fair";
inline constexpr const char* Expensive = "expensive";
inline constexpr const char* LoadPicture = "loadpicture";
inline constexpr const char* NoPicture = "nopicture";
} // namespace Caption

/// A list's captions in the current language, each looked up once. Lives on the UI thread.
class TVURDataListLanguage
{
public:
    explicit TVURDataListLanguage(const TTranslationHandling& translation) : fTranslation(&translation) {}

    /// `key` has to be a literal.
    QString operator[](const char* key);
    void Forget() { fCaptions.clear(); }
    /// Answers every caption as `source` does from now on, those that it has not looked up yet included.
    void Assign(const TVURDataListLanguage& source);

private:
    const TTranslationHandling* fTranslation;
    QHash<QByteArrayView, QString> fCaptions;
};

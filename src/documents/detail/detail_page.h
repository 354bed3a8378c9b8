#pragma once

#include "base/clock.h"
#include "base/result.h"
#include "documents/detail/data_namespace.h"
#include "platform/folders.h"

class TTranslationHandling;

/// Renders the page that shows an offer beside its list. It is made on the UI thread, with the texts of that moment;
/// any thread may then render with a copy.
class TDetailPage
{
public:
    /// `mobileSite` is the address of the marketplace Mobile, whose pictures also come in a larger size.
    TDetailPage(TFolders folders, const TTranslationHandling& translation, QString mobileSite, const IClock& clock);

    /// The page's HTML, or "Error: " and what is wrong with its template. Fails when that cannot be read or run.
    TResult<QString> Render(const TDataEntry& offer, bool isWatchList, TPageTheme theme) const;

private:
    TFolders fFolders;
    TPageTexts fTexts;
    QString fMobileSite;
    const IClock* fClock;
};

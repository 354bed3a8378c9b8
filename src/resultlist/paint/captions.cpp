/*
 * Looks up each caption on first use and keeps it until the captions are forgotten or replaced.
 */
#include "captions.h"

#include "ui/translation.h"

QString TVURDataListLanguage::operator[](const char* key)
{
    // The hash keeps a view of the key, not its characters.
    auto caption = fCaptions.find(key);
    if (caption == fCaptions.end())
        caption = fCaptions.insert(key, fTranslation->Text("datalist", key));
    return *caption;
}

void TVURDataListLanguage::Assign(const TVURDataListLanguage& source)
{
    fTranslation = source.fTranslation;
    fCaptions = source.fCaptions;
}

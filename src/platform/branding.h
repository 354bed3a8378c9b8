#pragma once

#include "platform/folders.h"

/// The names of the product. An edition replaces them with a branding.ini in the program folder.
struct TBranding
{
    QString ShortName = "VUR Rido";
    QString LongName = "VUR Rido - Professionelle Kelvora";

    static TBranding Load(const TFolders& folders);

    /// Whether this is the main brand's edition.
    bool IsVUR() const { return *this == TBranding(); }

    /// The text with the main brand's names replaced by this edition's.
    QString Apply(const QString& text) const;

    bool operator==(const TBranding&) const = default;
};

#include "branding.h"

#include "base/files.h"
#include "base/ini_file.h"

TBranding TBranding::Load(const TFolders& folders)
{
    const TIniFile file(ReadFile(folders.ProgramFile("branding.ini")).ValueOr({}));
    const QString shortName = file.ReadString("branding", "shortname");
    if (shortName.isEmpty())
        return {};
    return {shortName, file.ReadString("branding", "longname", shortName)};
}

QString TBranding::Apply(const QString& text) const
{
    // The long name holds the short one, so the short one is looked for only between the long ones.
    const TBranding main;
    QStringList pieces = text.split(main.LongName);
    return pieces.replaceInStrings(main.ShortName, ShortName).join(LongName);
}

#pragma once

#include "base/ini_file.h"
#include "platform/folders.h"

class QWidget;

/// component.dat: the columns of every list of a window and the zoom of every browser panel, each in the section of
/// its object name. Without a usable file the layout is the designed one, so failures are not worth a message.
class TComponentHandling
{
public:
    explicit TComponentHandling(const TFolders& folders);

    void LoadSettings(const QWidget& window) const;
    void SaveSettings(const QWidget& window);

private:
    const QString fPath;
    TIniFile fIni;
};

#pragma once

#include "alerts/dm_main.h"
#include "ui/form_texts.h"

class TBrowserEngine;
class TCategoryMenu;
class TCommands;
class TDBSearchesHandling;
class TOfferDetails;
class TPaneLinks;
class TStages;
class TStartUp;

/// What the pages and commands of the main window work with, and where they sign in. It outlives them all.
struct TWindowParts
{
    /// The parent of dialogs.
    QWidget& Window;
    TDMMain& DM;
    TBrowserEngine& Engine;
    const TDBSearchesHandling& ValueLists;

    TCategoryMenu& Menu;
    TCommands& Commands;
    TOfferDetails& Details;
    TPaneLinks& Links;
    TStartUp& StartUp;
    TStages& Shutdown;

    const TTranslationHandling& Translation() const { return DM.Parts.Translation; }
    /// The texts of section [frmmain].
    TFormTexts Texts() const { return TranslateForm(Translation(), "frmmain"); }
    const TProperties& Properties() const { return DM.Parts.Properties(); }
    const TServerData& Servers() const { return DM.Parts.ServerData.GetServerData(); }
    IClock& Clock() const { return DM.Parts.Clock; }
    IDesktop& Desktop() const { return DM.Parts.Platform.Desktop(); }

    /// Opens the address in the desktop's browser, or else says so above `parent`, or above the window if none.
    bool OpenWebAddress(const QString& address, QWidget* parent = nullptr) const;
};

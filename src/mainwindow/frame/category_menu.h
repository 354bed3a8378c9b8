#pragma once

#include "mainwindow/page_kind.h"
#include "ui/form_texts.h"

#include <QFrame>

class QVBoxLayout;
class TMenuButton;

/// How a page appears in the category menu.
struct TMenuPanel
{
    TPageKind Kind;
    const char* Icon;
    const char* Caption;
    std::vector<const char*> Buttons;
    /// The section of the language files that holds the captions.
    const char* Section = "frmmain";
    bool IsVisible = true;
};

/// The captions of the eight vehicle categories, for a panel whose button numbers are categories.
std::vector<const char*> CategoryButtons();

/// The accordion at the left of the main window, and the way to every page. One panel is open, and each panel
/// remembers its selected button. Lives on the UI thread.
class TCategoryMenu final : public QFrame
{
    Q_OBJECT

public:
    explicit TCategoryMenu(const TTranslationHandling& translation);

    void AddPanel(const TMenuPanel& panel);
    /// Hiding the open panel leads to the start page.
    void SetPanelVisible(TPageKind kind, bool isVisible);

    /// Opens a page as a click on one of its buttons does; by default, on the one selected last.
    void Open(TPageKind kind, std::optional<int> button = {});
    /// Marks a button for news behind it, unless that is what the window shows. Opening it takes the mark away.
    void Mark(TPageKind kind, int button);

signals:
    void Opened(TPageKind kind, int button);

private:
    struct TPanel
    {
        QWidget* Whole;
        TMenuButton* Header;
        QWidget* Group;
        QList<TMenuButton*> Buttons = {};
        int Selected = 0;
    };

    void ShowState();

    const TTranslationHandling& fTranslation;
    QVBoxLayout* const fLayout;
    std::map<TPageKind, TPanel> fPanels;
    TPageKind fOpen = pgStart;
};

#pragma once

#include "mainwindow/frame/category_menu.h"
#include "mainwindow/window_parts.h"

class TDUVUzozivr;

/// What the main window shows beside the category menu. Lives on the UI thread.
class TPage : public QWidget
{
    Q_OBJECT

public:
    TPage(const TWindowParts& parts, TMenuPanel panel) : fParts(parts), fPanel(std::move(panel)) {}

    const TMenuPanel& Panel() const { return fPanel; }
    TPageKind Kind() const { return fPanel.Kind; }

    /// Called once, when all commands have signed in.
    virtual void PlaceCommands() {}
    /// The page has come to the front, for that button of its panel.
    virtual void Open(int button) = 0;
    /// The browser pane of the page, if it has one.
    virtual TDUVUzozivr* Pane() const { return nullptr; }

protected:
    const TWindowParts& fParts;

private:
    const TMenuPanel fPanel;
};

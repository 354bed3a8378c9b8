#pragma once

#include "ui/browser/browser_pane.h"

class QAction;
class QComboBox;
class QProgressBar;
class QToolBar;
struct TWindowParts;

/// So that a list's toolbar and its pane's line up.
inline constexpr int ToolBarHeight = 36;

/// A browser pane with its toolbar and its progress bar. Lives on the UI thread.
class TBrowserPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TBrowserPanel(const TWindowParts& parts);

    TDUVUzozivr& Pane() const { return *fPane; }
    void SetZoomLevel(int level);

protected:
    const TWindowParts& fParts;

private:
    QToolBar* NewToolBar();
    void ShowLoading();

    TDUVUzozivr* const fPane;
    QComboBox* const fZoom;
    QProgressBar* const fProgress;
    QAction* fBack = nullptr;
    QAction* fForward = nullptr;
};

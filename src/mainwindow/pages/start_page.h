#pragma once

#include "mainwindow/pages/page.h"

class TDUVUzozivr;
enum class TLinkRoute;

/// The vendor's start page, and the program's version beside it.
class TStartPage final : public TPage
{
    Q_OBJECT

public:
    explicit TStartPage(const TWindowParts& parts);

    void Open(int button) override;
    TDUVUzozivr* Pane() const override { return fBrowser; }

private:
    QWidget* NewVersionPanel() const;
    void BrowserStartPopUp(const QString& address, TLinkRoute route);

    TDUVUzozivr* const fBrowser;
};

#include "start_page.h"

#include "base/version.h"
#include "mainwindow/browser/sites.h"
#include "ui/browser/browser_pane.h"
#include "ui/gui_utils.h"
#include "ui/labeling.h"

namespace {

constexpr int VersionPanelWidth = 151;

TPaneOptions OptionsFor(const TServerData& servers)
{
    return {
        .EnableAdBlock = true,
        .UseAuth = TPaneLogin{QUrl(servers.StartPage), servers.StartPageUser, servers.StartPagePassword},
    };
}

} // namespace

TStartPage::TStartPage(const TWindowParts& parts)
    : TPage(parts, {pgStart, "house", "overview", {"welcome"}}),
      fBrowser(new TDUVUzozivr(parts.Engine, OptionsFor(parts.Servers())))
{
    connect(fBrowser, &TDUVUzozivr::OnPopUp, this, &TStartPage::BrowserStartPopUp);

    QLabel* heading = parts.Texts().BindText("startheading", TGUIUtils::NewHeading());
    heading->setContentsMargins(4, 6, 4, 6);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(heading, 0, 0);
    layout->addWidget(fBrowser, 1, 0);
    layout->addWidget(NewVersionPanel(), 1, 1);
}

void TStartPage::Open(int)
{
    const QString& base = fParts.Servers().StartPage;
    if (base.isEmpty() || !fParts.Translation().Branding().IsVUR())
        return;
    fBrowser->SetCookie(base, "sp_dsgvo_cn_accepted", "true");
    fBrowser->LoadURL(base + "/normal_de/?ver=" + GetVersion() + "_win");
}

QWidget* TStartPage::NewVersionPanel() const
{
    auto* logo = new QLabel;
    TLabeling::GetAppLogo(logo);
    auto* version = new QLabel;
    version->setAlignment(Qt::AlignCenter);
    fParts.Texts().BindWith(Msg::ProgramVersion, version,
                            [version](const QString& text) { version->setText(text + u'\n' + GetVersion()); });

    auto* panel = new QWidget;
    panel->setMinimumWidth(VersionPanelWidth);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addWidget(version);
    layout->addStretch();
    return panel;
}

void TStartPage::BrowserStartPopUp(const QString& address, TLinkRoute route)
{
    // The page opens the dealer's browser only in answer to his press in it, and the engine allows one window a press.
    if (route != TLinkRoute::ByPage && IsBelow(address, fParts.Servers().Website))
        fParts.OpenWebAddress(address, this);
}

/*
 * Gathers facts about the program and shows them in a two-column list that can also be copied as
 * text. The constructor asks for one set of facts after the other and hands each to AddGroup,
 * which writes it to the list and to fReport in the same pass, so both have the same content and
 * order. Nothing is refreshed afterwards: the values are those read during construction.
 */
#include "system_info.h"

#include "base/dates.h"
#include "base/version.h"
#include "mainwindow/dialogs/about.h"
#include "mainwindow/window_parts.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QScreen>
#include <QSslSocket>
#include <QTreeWidget>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <sqlite3.h>

namespace {

constexpr QSize InfoWindowSize(640, 480);

} // namespace

TSystemInfo::TSystemInfo(const TWindowParts& parts)
    : QDialog(&parts.Window),
      fParts(parts),
      fTexts(TranslateForm(parts.Translation(), "frmsysteminfo")),
      fList(new QTreeWidget)
{
    setAttribute(Qt::WA_DeleteOnClose);
    fTexts.BindText("cap", this);
    fList->setColumnCount(2);
    fList->setHeaderHidden(true);
    fList->setRootIsDecorated(false);
    fList->setItemsExpandable(false);
    fList->setSelectionMode(QAbstractItemView::NoSelection);
    fList->setFocusPolicy(Qt::NoFocus);
    fList->setTextElideMode(Qt::ElideMiddle);
    AddGroup("versions", Versions());
    AddGroup("folders", Folders());
    AddGroup("services", Services());
    // Must follow the groups, as it expands only the items that exist by now. The user cannot fold
    // or unfold them, because setItemsExpandable is off.
    fList->expandAll();
    fList->setColumnWidth(0, 230);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    fTexts.BindText("close", buttons->button(QDialogButtonBox::Close));
    // The action role keeps the dialog open after a click, while the Close button has the reject
    // role and so leads to rejected.
    QPushButton* copy = fTexts.BindText("copy", buttons->addButton(QString(), QDialogButtonBox::ActionRole));
    connect(copy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(fReport); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fList);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Close)->setDefault(true);
    // On a screen with only 400 pixels of free height the window becomes 640 by 400 instead of
    // running off the edge.
    resize(InfoWindowSize.boundedTo(screen()->availableSize()));
}

// Qt and SQLite are asked by function for the library that is loaded at run time, which may differ
// from the headers used for the build.
TSystemInfo::TFacts TSystemInfo::Versions() const
{
    return {
        {"program", fParts.Translation().Branding().LongName + u' ' + GetVersion()},
        {"built", BuildTimeText(fParts.Translation().Language())},
        {"system", QSysInfo::prettyProductName() + ", " + QSysInfo::currentCpuArchitecture()},
        {"toolkit", QString("Qt ") + qVersion()},
        {"browser", QString("Chromium ") + qWebEngineChromiumVersion()},
        {"database", QString("SQLite ") + sqlite3_libversion()},
        {"encryption", QSslSocket::sslLibraryVersionString()},
    };
}

TSystemInfo::TFacts TSystemInfo::Folders() const
{
    const TFolders& folders = fParts.DM.Parts.Folders;
    return {
        {"programfolder", folders.Program},
        {"datafolder", folders.User},
        {"backupfolder", folders.GetVURBackupDir()},
    };
}

TSystemInfo::TFacts TSystemInfo::Services() const
{
    const TDMMain& dm = fParts.DM;
    const TProperties& settings = fParts.Properties();
    const auto state = [this](bool isOn) { return isOn ? fTexts.Text("on") : fTexts.Text("off"); };
    // A stamp of zero stands for "has not happened yet" and must not reach the date conversion.
    const auto time = [this](qint64 stamp) {
        return stamp == 0 ? fTexts.Text("never") : DateTimeToText(UnixToLocalClock(stamp));
    };
    // A forced data server takes precedence over the one from the server data. The proxy is shown
    // as host and port, such as "myproxy:8080", or as "off" when it is not in use, even if a host
    // is still stored.
    return {
        {"account", dm.Parts.Account.UserData().Name},
        {"server", settings.ForcedDataServer.isEmpty() ? fParts.Servers().Server : settings.ForcedDataServer},
        {"proxy",
         settings.UseProxyServer ? settings.ProxyServer + u':' + QString::number(settings.ProxyPort) : state(false)},
        {"feed", state(dm.DataHandling.IsRunning())},
        {"directcall", state(dm.Switches.DirectCallStatus())},
        {"mail", state(dm.Switches.EnableMails())},
        {"app", state(dm.Switches.EnableAppNotify())},
        {"definitions", time(settings.LastDefinitionUpdate)},
        {"backup", time(settings.LastBackup)},
        {"plugins", QString::number(dm.PlgHandling.GetLoadedCount())},
    };
}

// Each value lands in fReport as it stands, and from there on the clipboard, so anything
// confidential has to be kept out of the facts themselves. The heading takes a line of its own and
// each fact an indented "key: value" line below it.
void TSystemInfo::AddGroup(const char* heading, const TFacts& facts)
{
    auto* group = new QTreeWidgetItem(fList, {fTexts.Text(heading)});
    QFont bold;
    bold.setBold(true);
    group->setFont(0, bold);
    group->setSizeHint(0, {0, 2 * fontMetrics().height()});
    fReport += group->text(0) + u'\n';
    for (const auto& [key, value] : facts) {
        // The group owns the new item and the list owns the group, so no pointer is kept.
        new QTreeWidgetItem(group, {fTexts.Text(key), value});
        fReport += "  " + fTexts.Text(key) + ": " + value + u'\n';
    }
}

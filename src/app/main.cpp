/*
 * Sets up the desktop environment, the browser engine and Qt in that order, then runs the
 * application until it reports Finished.
 */
#include "app/application.h"
#include "base/version.h"
#include "platform/environment.h"
#include "ui/browser/browser_engine.h"

#include <QApplication>

int main(int argc, char** argv)
{
    KeepDesktopEnvironment();
    TBrowserEngine::PrepareApplication();
    const QApplication qt(argc, argv);
    QApplication::setApplicationVersion(GetVersion());
    QApplication::setDesktopFileName("vur-rido");
    // Between two dialogs, and in the tray, the program runs without a window.
    QApplication::setQuitOnLastWindowClosed(false);

    TSystemClock clock;
    const std::unique_ptr<IPlatform> platform = CreateNativePlatform();
    TApplication application(TFolders::OfThisRun(), *platform, clock);
    // Queued, because Start() may already finish the run: exit() called before exec() has no event
    // loop to end, and the program would stay up.
    QObject::connect(&application, &TApplication::Finished, &qt, &QApplication::exit, Qt::QueuedConnection);
    application.Start(QApplication::arguments());
    return QApplication::exec();
}

#include "certificate.h"
#include "listener.h"
#include "services/data.h"
#include "services/growl.h"
#include "site.h"
#include "stock/stock.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>

#include <unistd.h>

#include <iostream>

namespace {

constexpr std::chrono::milliseconds ParentCheckInterval(200);

void Save(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw std::runtime_error(QString("%1: %2").arg(path, file.errorString()).toStdString());
}

/// The port that the folder's server.ini names, or 0.
int PortOfLastRun(const QDir& folder)
{
    QFile file(folder.filePath("server.ini"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression Address(R"(localhost:(\d{1,5})\b)");
    return Address.match(QString::fromUtf8(file.readAll())).captured(1).toInt();
}

struct TOptions
{
    quint32 Seed = 1;
    double Rate = 0;
    bool PlaysGrowl = false;
    bool KeepsPort = false;
    bool KeepsListings = false;
};

[[noreturn]] void Serve(const QDir& folder, const TOptions& options, pid_t parent)
{
    const TCertificate certificate;
    TListener listener(certificate, options.KeepsPort ? PortOfLastRun(folder) : 0);
    const QString caFile = folder.absoluteFilePath("standin-ca.pem");
    const TServerIni settings = MakeServerIni(listener.Port(), caFile);
    TSite site(settings, options.Seed);
    folder.mkpath(".");
    if (options.KeepsListings)
        site.Use<TStock>().KeepIn(folder);
    site.Use<TDataService>().SetRate(options.Rate);
    if (options.PlaysGrowl)
        site.Use<TGrowlListener>().PlayLocalListener();

    Save(caFile, certificate.Pem());
    Save(folder.filePath("server.ini"), ToIniText(settings));
    listener.Start([&site](TRequest request) { return site.Serve(std::move(request)); });
    std::cout << "ready http://localhost:" << listener.Port() << std::endl;

    QTimer parentCheck;
    QObject::connect(&parentCheck, &QTimer::timeout, [parent] {
        if (getppid() != parent)
            QCoreApplication::quit();
    });
    parentCheck.start(ParentCheckInterval);
    // Nothing is left to save, and destructors would pull the site from under the open connections.
    std::_Exit(QCoreApplication::exec());
}

} // namespace

int main(int argc, char** argv)
{
    const pid_t parent = getppid();
    // Pictures are drawn with fonts, but never shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription("Plays the services of VUR Rido on localhost until its parent process ends.");
    parser.addHelpOption();
    parser.addOption({"seed", "The same seed invents the same data.", "number", "1"});
    parser.addOption({"rate", "How many new cars a minute the feed brings.", "number", "40"});
    parser.addOption({"growl", "Also takes Growl's own port, if it is free, and prints the notifications."});
    parser.addOption({"keep-port", "Takes the port that the folder's server.ini names, while it is free, so that the "
                                   "addresses of an earlier run stay valid."});
    parser.addOption({"keep-listings", "Keeps the listings in the folder from run to run, so that the pages of "
                                       "earlier runs' listings are still there."});
    parser.addPositionalArgument("folder", "Receives a server.ini that points at this stand-in, and its certificate.");
    parser.process(application);
    bool isNumber = false;
    const quint32 seed = parser.value("seed").toUInt(&isNumber);
    bool isRate = false;
    const double rate = parser.value("rate").toDouble(&isRate);
    if (!isNumber || !isRate || parser.positionalArguments().size() != 1)
        parser.showHelp(EXIT_FAILURE);

    try {
        Serve(parser.positionalArguments().first(),
              {.Seed = seed,
               .Rate = rate,
               .PlaysGrowl = parser.isSet("growl"),
               .KeepsPort = parser.isSet("keep-port"),
               .KeepsListings = parser.isSet("keep-listings")},
              parent);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}

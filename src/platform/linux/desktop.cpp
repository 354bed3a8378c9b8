#include "desktop.h"

#include "base/files.h"
#include "base/text.h"
#include "platform/folders.h"
#include "platform/linux/program_start.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <pwd.h>
#include <unistd.h>

namespace {

/// The desktop's opener reports success before it has looked for a program, so we look first.
bool HasHandlerFor(const QString& scheme)
{
    // The opener takes the browser that the variable names before any other.
    if ((scheme == u"http" || scheme == u"https") && !qEnvironmentVariableIsEmpty("BROWSER"))
        return true;

    QStringList lists = QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation, "mimeapps.list");
    for (const char* name : {"mimeapps.list", "mimeinfo.cache"})
        lists += QStandardPaths::locateAll(QStandardPaths::ApplicationsLocation, name);

    const QByteArray entry = "x-scheme-handler/" + scheme.toUtf8() + '=';
    return std::ranges::any_of(lists, [&](const QString& list) { return ReadFile(list).ValueOr({}).contains(entry); });
}

/// An argument of a desktop entry's command line, which is unescaped twice.
QString QuotedForExec(QString argument)
{
    static const QRegularExpression special(R"((["`$\\]))");
    argument.replace(special, R"(\\1)").replace("\\", R"(\\)").replace("%", "%%");
    return u'"' + argument + u'"';
}

/// Where the program lies that a name or a path gives, or empty when it is none that could start.
QString ProgramPath(const QString& program)
{
    const QFileInfo file(program.contains(u'/') ? program : QStandardPaths::findExecutable(program));
    return !program.isEmpty() && file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
}

/// Starts a program for the dealer: what it makes gets the modes that his desktop gives, not the program's own.
TStart Start(const QString& program, const QStringList& arguments)
{
    const QString path = ProgramPath(program);
    return path.isEmpty() ? TStart::Refused : StartDetached(path, arguments, TFolders::DesktopUmask());
}

} // namespace

QString TelLink(const QString& address)
{
    // The trunk zero is not dialled after a country code, and behind other digits the plus has to be spelt out.
    static const QRegularExpression innerPlus(R"((?<=.)\+)");
    const QString number = QString(address).remove("(0)").remove(u' ').replace(innerPlus, "00");
    return "tel:" + QString::fromLatin1(QUrl::toPercentEncoding(number, "+"));
}

bool TLinuxDesktop::RequestCall(const QString& address)
{
    return OpenLink(TelLink(address)) == TStart::Started;
}

TStart TLinuxDesktop::OpenLink(const QString& link)
{
    const QUrl url(link);
    return HasHandlerFor(url.scheme()) ? Start("xdg-open", {url.toString(QUrl::FullyEncoded)}) : TStart::Refused;
}

bool TLinuxDesktop::OpenFile(const QString& path)
{
    return QFileInfo::exists(path) && Start("xdg-open", {QFileInfo(path).absoluteFilePath()}) == TStart::Started;
}

bool TLinuxDesktop::StartProgram(const QString& program, const QStringList& arguments)
{
    return Start(program, arguments) == TStart::Started;
}

bool TLinuxDesktop::SendEMail(const TMail& mail)
{
    QStringList arguments = {"--utf8"};
    if (!mail.Subject.isEmpty())
        arguments << "--subject" << mail.Subject;
    if (!mail.Body.isEmpty())
        arguments << "--body" << mail.Body;
    for (const QString& attachment : mail.Attachments)
        arguments << "--attach" << QFileInfo(attachment).absoluteFilePath();
    arguments << "mailto:" + QUrl::toPercentEncoding(mail.To, "@");
    return HasHandlerFor("mailto") && StartProgram("xdg-email", arguments);
}

TStatus TLinuxDesktop::SetAutostart(bool enabled)
{
    QFile entry(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                "/autostart/vur-rido.desktop");
    if (enabled) {
        RemoveUnfinishedWrites(QFileInfo(entry).path());
        const QString command = QuotedForExec(QCoreApplication::applicationFilePath());
        return WriteFile(entry.fileName(),
                         "[Desktop Entry]\nType=Application\nName=VUR Rido\nExec=" + command.toUtf8() + '\n');
    }
    if (entry.exists() && !entry.remove())
        return TError{entry.fileName() + ": " + entry.errorString()};
    return {};
}

QString TLinuxDesktop::GetUsername() const
{
    const passwd* user = getpwuid(geteuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : qEnvironmentVariable("USER");
}

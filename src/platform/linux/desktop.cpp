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

/// The longest first line of a script that names its interpreter, as the system reads it.
constexpr qint64 MaxInterpreterLine = 256;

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

/// Where the program lies that a path or a name gives; empty for a name that no folder of the search path holds.
QString ProgramPath(const QString& program)
{
    return program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
}

/// Starts the program at `path` for the dealer, and answers 0 or why it did not start, as an `errno`. What it makes
/// gets the modes that his desktop gives, not the program's own.
int Start(const QString& path, const QStringList& arguments)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists())
        return ENOENT;
    if (file.isDir())
        return EISDIR;
    if (!file.isFile() || !file.isExecutable())
        return EACCES;
    return StartDetached(file.absoluteFilePath(), arguments, TFolders::DesktopUmask());
}

TStart StartOf(int error)
{
    return error == 0 ? TStart::Started : error == E2BIG ? TStart::TooLong : TStart::Refused;
}

/// Why the system did not run the program at `path`, in its words; for a script that it finds, yet not its
/// interpreter, that too.
QString StartFailure(const QString& path, int error)
{
    QString reason = qt_error_string(error);
    QFile script(path);
    if (error == ENOENT && script.open(QIODevice::ReadOnly)) {
        if (const QByteArray first = script.readLine(MaxInterpreterLine); first.startsWith("#!"))
            reason += ": " + QString::fromLocal8Bit(first.sliced(2).trimmed());
    }
    return reason;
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
    return HasHandlerFor(url.scheme()) ? StartOf(Start(ProgramPath("xdg-open"), {url.toString(QUrl::FullyEncoded)}))
                                       : TStart::Refused;
}

bool TLinuxDesktop::OpenFile(const QString& path)
{
    return QFileInfo::exists(path) && Start(ProgramPath("xdg-open"), {QFileInfo(path).absoluteFilePath()}) == 0;
}

TStatus TLinuxDesktop::StartProgram(const QString& program, const QStringList& arguments)
{
    const QString path = ProgramPath(program);
    if (const int error = Start(path, arguments); error != 0)
        return TError{StartFailure(path, error)};
    return {};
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

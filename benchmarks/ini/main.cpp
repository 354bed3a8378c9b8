#include "settings/properties_file.h"
#include "support/figures.h"

#include <QTemporaryDir>

#include <cstdlib>

namespace {

/// A config.ini with the program's own settings, and foreign sections after them as a damaged or hostile file has.
QByteArray ConfigWith(int sections, const TSecretBox& secrets)
{
    TIniFile file;
    std::ignore = WriteProperties(file, {}, secrets);
    QByteArray content = file.ToBytes();
    for (int section = 0; section < sections; ++section)
        content += "[s" + QByteArray::number(section) + "]\nkey=value\n";
    return content;
}

/// Reading the settings from the file and writing them back, as a start and a change of the settings do.
double ReadAndWriteMs(int sections, const TSecretBox& secrets)
{
    const QByteArray content = ConfigWith(sections, secrets);
    return FastestCPUMs([&] {
        TIniFile file(content);
        std::ignore = WriteProperties(file, ReadProperties(file, secrets), secrets);
        std::ignore = file.ToBytes();
    });
}

} // namespace

int main()
{
    const QTemporaryDir folder;
    const TSecretBox secrets(folder.filePath("secret.key"));
    constexpr int Few = 200;
    constexpr int Many = 20'000;
    if (!folder.isValid() || !TIniFile(ConfigWith(Many, secrets)).Value("s19999", "key"))
        return EXIT_FAILURE;
    ReportFigure("ini.read.growth", ReadAndWriteMs(Many, secrets) / ReadAndWriteMs(Few, secrets) / (Many / Few));
}

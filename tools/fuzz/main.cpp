#include "base/files.h"
#include "mutator.h"
#include "readers.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QDeadlineTimer>

#include <unistd.h>

#include <iostream>

namespace {

/// An input that takes longer counts as a hang, and the alarm ends the process.
constexpr int PatienceSeconds = 20;

/// Each input is written down before it is read, so the one that ends the process is left behind.
void Fuzz(const QString& name, const TReader& reader, std::chrono::seconds duration)
{
    QFile latest(name + ".finding");
    if (!latest.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        qFatal("%s", qPrintable(latest.errorString()));

    TMutator mutator(reader.Samples, QRandomGenerator::global()->generate());
    qint64 count = 0;
    for (const QDeadlineTimer deadline(duration); !deadline.hasExpired(); ++count) {
        const QByteArray input = mutator.Next();
        latest.resize(0);
        latest.write(input);
        alarm(PatienceSeconds);
        reader.Read(input);
    }
    latest.remove();
    std::cout << qPrintable(name) << ": " << count << " inputs, no finding\n";
}

} // namespace

// fuzz                  lists the readers
// fuzz READER SECONDS   feeds one of them bad input
// fuzz READER FILE      feeds it that file
int main(int argc, char** argv)
{
    const TTestEnvironment environment;
    const QApplication application(argc, argv);
    const QString name = QApplication::arguments().value(1);
    const QString argument = QApplication::arguments().value(2);
    if (!Readers().contains(name)) {
        std::cout << qPrintable(Readers().keys().join(u'\n')) << '\n';
        return name.isEmpty() ? EXIT_SUCCESS : EXIT_FAILURE;
    }

    TSurroundings surroundings;
    const TReader reader = Readers()[name](surroundings);
    if (const TResult<QByteArray> input = ReadFile(argument))
        reader.Read(*input);
    else
        Fuzz(name, reader, std::chrono::seconds(argument.toInt()));
}

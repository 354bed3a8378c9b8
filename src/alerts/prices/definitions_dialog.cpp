#include "definitions_dialog.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "base/text.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr qint64 FreshSeconds = 18'000;
constexpr auto StartDelay = 750ms;
constexpr auto WindowTimeout = 8s;

// The window says the same in every language.
constexpr auto DefinitionsCaption = "Definitionen Aktualisieren";
constexpr auto PreparingStatus = "Daten werden geladen...";
constexpr auto ConnectingStatus = "Verbinde...";
constexpr auto ReceivedStatus = "Lade... (%s empfangen)";
constexpr auto LoadingStatus = "Lade %d% (%s von %s)...";
constexpr auto DownloadedStatus = "Fertig.";
constexpr auto AnsweredStatus = "Fertig. HTTP %d %s";
constexpr auto ErrorStatus = "Fehler: %s";
constexpr auto NoAnswerError = "Der Server hat nicht geantwortet.";
constexpr auto ExtractingStatus = "Daten enpacken...";
constexpr auto FinishedStatus = "Abgeschlossen.";
constexpr auto FailedStatus = "Es ist ein Fehler aufgetreten.";
constexpr auto AbortingStatus = "Breche ab...";
constexpr auto AbortCaption = "Abbrechen";

QString Kilobytes(qint64 bytes)
{
    const double hundredths = static_cast<double>(RoundHalfEven(static_cast<double>(bytes) * 100 / 1024));
    return FormatDottedNumber(NumberToText(hundredths / 100)) + " KB";
}

} // namespace

bool ArePriceDefinitionsDue(const TProperties& settings, const QDateTime& now)
{
    return settings.EnablePriceHistory &&
           std::abs(LocalClockToUnix(now) - settings.LastDefinitionUpdate) > FreshSeconds;
}

TFormUpdatePriceDefinitions* TFormUpdatePriceDefinitions::Start(const TRunParts& parts, QWidget* parent)
{
    auto* dialog = new TFormUpdatePriceDefinitions(parts, parent);
    dialog->open();
    parts.Clock.After(StartDelay, dialog, [dialog] { dialog->Connect(); });
    return dialog;
}

TFormUpdatePriceDefinitions::TFormUpdatePriceDefinitions(const TRunParts& parts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      fParts(parts),
      fStatus(new QLabel(PreparingStatus)),
      fProgress(new QProgressBar),
      fAbort(new QPushButton(AbortCaption)),
      fFetcher(parts)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(DefinitionsCaption);

    QFont bold = font();
    bold.setBold(true);
    fStatus->setFont(bold);
    fStatus->setAlignment(Qt::AlignCenter);
    fStatus->setMinimumWidth(fontMetrics().averageCharWidth() * 56);
    fProgress->setTextVisible(false);
    fProgress->setFixedHeight(10);
    fProgress->setValue(0);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(14);
    layout->addWidget(fStatus);
    layout->addWidget(fProgress);
    layout->addWidget(fAbort, 0, Qt::AlignHCenter);

    using TSelf = TFormUpdatePriceDefinitions;
    connect(fAbort, &QPushButton::clicked, this, &TSelf::reject);
    connect(&fFetcher, &TDefinitionsFetcher::Received, this, &TSelf::ShowProgress);
    connect(&fFetcher, &TDefinitionsFetcher::DownloadFailed, this, &TSelf::ShowDownloadFailure);
    connect(&fFetcher, &TDefinitionsFetcher::Downloaded, this, [this] {
        fAbort->setEnabled(false);
        fProgress->setValue(fProgress->maximum());
        fStatus->setText(DownloadedStatus);
    });
    connect(&fFetcher, &TDefinitionsFetcher::Extracting, this, [this] { fStatus->setText(ExtractingStatus); });
    connect(&fFetcher, &TDefinitionsFetcher::Extracted, this, [this](bool withoutError) {
        if (withoutError)
            CloseWith(FinishedStatus, Accepted, 1500ms);
        else
            CloseWith(FailedStatus, Rejected, 2000ms);
    });
}

void TFormUpdatePriceDefinitions::Connect()
{
    if (!fAbort->isEnabled())
        return;
    fStatus->setText(ConnectingStatus);
    fFetcher.Start(WindowTimeout);
}

void TFormUpdatePriceDefinitions::reject()
{
    if (!fAbort->isEnabled())
        return;
    fFetcher.Stop();
    CloseWith(AbortingStatus, Rejected, 500ms);
}

void TFormUpdatePriceDefinitions::ShowProgress(qint64 bytes, qint64 total)
{
    if (total <= 0)
        return fStatus->setText(FormatText(ReceivedStatus, {Kilobytes(bytes)}));

    const qint64 percent = RoundHalfEven(static_cast<double>(bytes) * 100 / static_cast<double>(total));
    fProgress->setValue(static_cast<int>(percent));
    fStatus->setText(FormatText(LoadingStatus, {QString::number(percent), Kilobytes(bytes), Kilobytes(total)}));
}

void TFormUpdatePriceDefinitions::ShowDownloadFailure(const THTTPAnswer& answer)
{
    const QString status = answer.Arrived()
                               ? FormatText(AnsweredStatus, {QString::number(answer.Status), answer.StatusText})
                               : FormatText(ErrorStatus, {NoAnswerError});
    fProgress->setValue(0);
    CloseWith(status.trimmed(), Rejected, 2500ms);
}

void TFormUpdatePriceDefinitions::CloseWith(const QString& status, DialogCode result,
                                            std::chrono::milliseconds readingTime)
{
    fAbort->setEnabled(false);
    fStatus->setText(status);
    fParts.Clock.After(readingTime, this, [this, result] { done(result); });
}

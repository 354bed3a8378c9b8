#include "loading_past_data.h"

#include "base/dates.h"
#include "base/text.h"
#include "feed/feed_sink.h"
#include "inventory/search_request.h"
#include "settings/properties_handling.h"
#include "ui/gui_utils.h"
#include "ui/vur_combo_box.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

/// The choices of the time span. "Since the last use" follows them.
constexpr std::array TimeSpans = {1h, 2h, 3h, 6h, 12h, 24h, 36h, 48h, 72h};
constexpr int CountdownSeconds = 45;

constexpr int MostOffers = 10'000;
constexpr int OffersAtOnce = 350;
constexpr auto PauseBetweenSlices = 5ms;
constexpr auto TimeToReadTheCount = 350ms;

QVBoxLayout* NewPage()
{
    auto* layout = new QVBoxLayout(new QWidget);
    layout->setContentsMargins({});
    layout->setSpacing(10);
    return layout;
}

} // namespace

std::chrono::minutes TimeSinceShutdown(const TProperties& properties, const QDateTime& now)
{
    return duration_cast<std::chrono::minutes>(AgeOfStamp(properties.LastShutdown, now));
}

TFormLoadingPastData* TFormLoadingPastData::Show(QWidget* parent, TPastDataParts parts)
{
    auto* form = new TFormLoadingPastData(parent, std::move(parts));
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->open();
    return form;
}

TFormLoadingPastData::TFormLoadingPastData(QWidget* parent, TPastDataParts parts)
    : QDialog(parent, Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      fParts(std::move(parts)),
      fTexts(TranslateForm(fParts.Translation, "frmloadingpastdata")),
      fPages(new QStackedWidget),
      fTimeSpan(new TVURComboBox),
      fSaveAsDefault(new QCheckBox),
      fProceed(new QPushButton),
      fStatus(new QLabel),
      fProgress(new QProgressBar),
      fAbort(new QPushButton),
      fCountdown(fParts.Clock, [this] { CountDown(); }),
      fCountdownTime(CountdownSeconds)
{
    fTexts.BindText("cap", this);
    fPages->addWidget(NewSettingsPage());
    fPages->addWidget(NewLoadingPage());
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->addWidget(fPages);

    const TProperties& properties = fParts.Settings.GetProperties();
    if (!properties.EnableAdvancedReloadPastVehicles) {
        StartLoading(TimeSinceShutdown(properties, fParts.Clock.Now()));
        return;
    }
    fTimeSpan->setCurrentIndex(properties.DefaultAdvancedReloadVal);
    fSaveAsDefault->setChecked(properties.DefaultAdvancedReloadVal != TProperties().DefaultAdvancedReloadVal);
    fCountdown.Start(1s);
}

void TFormLoadingPastData::reject()
{
    if (!fLoader) {
        fCountdown.Stop();
        QDialog::reject();
    } else if (fAbort->isEnabled()) {
        AskToAbort();
    }
}

QWidget* TFormLoadingPastData::NewSettingsPage()
{
    fTexts.BindItems({"1h", "2h", "3h", "6h", "12h", "24h", "36h", "48h", "72h", "sincelastuse"}, fTimeSpan);
    QLabel* question = fTexts.BindText("timespan", new QLabel);
    question->setBuddy(fTimeSpan);
    fProceed->setDefault(true);
    connect(fProceed, &QPushButton::clicked, this, &TFormLoadingPastData::Proceed);

    auto* choices = new QVBoxLayout(fTexts.BindText("advanced", new QGroupBox));
    choices->addWidget(question);
    choices->addWidget(fTimeSpan);
    choices->addWidget(fTexts.BindText("saveasdefault", fSaveAsDefault));

    QVBoxLayout* page = NewPage();
    page->addWidget(choices->parentWidget());
    page->addWidget(fTexts.BindText("proceed", fProceed), 0, Qt::AlignRight);
    return page->parentWidget();
}

QWidget* TFormLoadingPastData::NewLoadingPage()
{
    fProgress->setTextVisible(false);
    fProgress->setFixedHeight(10);
    fAbort->setAutoDefault(false);
    connect(fAbort, &QPushButton::clicked, this, &TFormLoadingPastData::AskToAbort);

    QVBoxLayout* page = NewPage();
    page->addWidget(fTexts.BindText("loading", TGUIUtils::NewHeading()));
    page->addWidget(fTexts.BindText("patience", new QLabel));
    page->addStretch();
    page->addWidget(fTexts.BindText("readingsearches", fStatus));
    page->addWidget(fProgress);
    page->addWidget(fTexts.BindText("abort", fAbort), 0, Qt::AlignRight);
    return page->parentWidget();
}

void TFormLoadingPastData::CountDown()
{
    if (--fCountdownTime > 0)
        fProceed->setText(QString("%1 (%2)").arg(fTexts.Text("proceed")).arg(fCountdownTime));
    else
        Proceed();
}

void TFormLoadingPastData::Proceed()
{
    fCountdown.Stop();
    const int choice = fTimeSpan->currentIndex();
    if (fSaveAsDefault->isChecked())
        fParts.Settings.Set(&TProperties::DefaultAdvancedReloadVal, choice);

    if (choice == std::ssize(TimeSpans))
        StartLoading(TimeSinceShutdown(fParts.Settings.GetProperties(), fParts.Clock.Now()));
    else
        StartLoading(choice < 0 ? 0min : TimeSpans.at(choice));
}

void TFormLoadingPastData::AskToAbort()
{
    TGUIUtils::Confirm(this, fTexts.Text("confirmabort"), [this] {
        // The loading may have ended under the question, and a hand-over that has begun goes to its end.
        if (!fAbort->isEnabled())
            return;
        fCallAbort = true;
        fWorker.DoTerminate();
        EndLoading();
    });
}

void TFormLoadingPastData::StartLoading(std::chrono::minutes wanted)
{
    const bool isExtended = fParts.Settings.GetProperties().EnableAdvancedReloadPastVehicles;
    fLoader.emplace(fParts.Service, CorrectedTimespan(wanted, isExtended));
    fPages->setCurrentIndex(1);
    fProgress->setRange(0, static_cast<int>(fParts.Searches.size()));
    fProgress->setValue(0);
    LoadSearch(0);
}

void TFormLoadingPastData::LoadSearch(int index)
{
    if (index == fParts.Searches.size() || fOffers.size() == MostOffers) {
        EndLoading();
        return;
    }
    fWorker.Run(
        this,
        [&loader = *fLoader, query = fParts.Searches[index]](auto& stop) { return loader.LoadPastData(query, stop); },
        [this, index](const TDataEntries& found) {
            if (fCallAbort)
                return;
            fOffers << found.mid(0, MostOffers - fOffers.size());
            ShowProgress("searchloaded", index + 1, fParts.Searches.size());
            LoadSearch(index + 1);
        });
}

void TFormLoadingPastData::EndLoading()
{
    fAbort->setEnabled(false);
    fStatus->setText(FormatText(fTexts.Text("loaded"), {QString::number(fOffers.size())}));
    fParts.Clock.After(TimeToReadTheCount, this, [this] { HandOver(0); });
}

void TFormLoadingPastData::HandOver(int first)
{
    const int count = static_cast<int>(fOffers.size());
    if (fCallAbort || first >= count) {
        if (!fCallAbort && count > 0)
            fParts.Sink.CountNotify({count, count, sePKW});
        accept();
        return;
    }

    ShowProgress("handingover", first, count);
    for (TDataEntry& offer : fOffers.mid(first, OffersAtOnce)) {
        offer.ID = --fParts.LastKey;
        fParts.Sink.NewDataEntry(offer, {});
    }
    // Queued, so that the pause begins when the sink has taken the slice.
    const auto next = [this, first] { HandOver(first + OffersAtOnce); };
    QMetaObject::invokeMethod(
        this, [this, next] { fParts.Clock.After(PauseBetweenSlices, this, next); }, Qt::QueuedConnection);
}

void TFormLoadingPastData::ShowProgress(const char* key, int position, qsizetype count)
{
    fProgress->setMaximum(static_cast<int>(count));
    fProgress->setValue(position);
    fStatus->setText(FormatText(fTexts.Text(key), {QString::number(position), QString::number(count)}));
}

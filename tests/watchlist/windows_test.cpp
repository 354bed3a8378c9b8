/*
 * Drives the watchlist's windows through the clicks and keys a user would send, and checks what
 * they store, show or let through. Each test builds its own translation and, where it needs them,
 * a parent window, a clock or a database in a temporary folder. Buttons are found by their German
 * captions, which have to match those of the test translation. The dates compared come from one
 * fixed moment, so the expected values do not depend on the day of the run.
 */
#include "support/samples/samples.h"
#include "support/stored/stored.h"
#include "support/widgets/widgets.h"
#include "watchlist/dialogs/comment_dialog.h"
#include "watchlist/dialogs/price_history_form.h"
#include "watchlist/dialogs/reminder_form.h"
#include "watchlist/parking_filter.h"

#include <QDateTimeEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

const QDateTime Now({2026, 3, 10}, {9, 30});

} // namespace

TEST(CommentDialog, StoresOnOkAndStaysWhenThatFails)
{
    TTestTranslation translation;
    // `show` captures this by reference, so the value assigned further down also reaches a dialog
    // that is already open.
    TStatus outcome = TError{"disk full"};
    std::optional<TOfferNotes> stored;
    const auto show = [&] {
        const auto store = [&](const TOfferNotes& notes) {
            // Set before the outcome is returned, so a failed attempt leaves its notes here too.
            stored = notes;
            return outcome;
        };
        return TEComment::ShowComment(translation, {{"Rost"}, 0x81, {false, Now.addYears(-1)}}, Now, store, nullptr);
    };

    ClickButton(show(), "Abbrechen");
    EXPECT_FALSE(stored);

    TEComment* dialog = show();
    // The typed text lands behind the "Rost" the dialog was given, and \r starts a second line,
    // which is stored as an entry of its own.
    QTest::keyClicks(FindWidget<QPlainTextEdit>(dialog), " hinten\rHandeln");
    ClickButton(dialog, "Scheckheft");
    ClickButton(dialog, "VHB");
    EXPECT_FALSE(FindWidget<QDateEdit>(dialog)->isEnabled());
    ClickButton(dialog, "Erinnerung aktivieren");
    EXPECT_TRUE(FindWidget<QDateEdit>(dialog)->isEnabled());
    FindWidget<QTimeEdit>(dialog)->setTime({17, 5});
    ClickButton(dialog, "Ok");
    EXPECT_TRUE(AnswerMessageBox().endsWith("disk full"));
    ASSERT_TRUE(dialog->isVisible());

    outcome = {};
    ClickButton(dialog, "Ok");
    EXPECT_FALSE(VisibleWindow<TEComment>());
    // The two buttons turn 0x81 into 0x84: bit 0x01 goes, 0x04 comes and 0x80 stays. The reminder
    // passed in was off and a year old, so switching it on has to start from today's date.
    EXPECT_EQ(stored, (TOfferNotes{{"Rost hinten", "Handeln"}, 0x84, {true, {Now.date(), {17, 5}}}}));
}

// A dialog blocks the window it belongs to. The reminder answers over those open before it came due, those opened
// after, and a dialog's own dialog, also once that has closed again.
TEST(ReminderForm, AnswersOverTheDialogsOpenBeforeAndAfterIt)
{
    TTestTranslation translation;
    TFakeClock clock;
    QWidget window;
    window.show();
    for (const auto& [isDueOverTheDialog, button, result] :
         {std::tuple(true, "Später", QDialog::Rejected), {false, "Fertig", QDialog::Accepted}}) {
        std::optional<int> answer;
        const auto dialog = std::make_unique<QDialog>(&window);
        if (isDueOverTheDialog)
            dialog->open();
        TReminderForm* reminder = TReminderForm::Show(translation, clock, SampleOffer(), &window);
        QObject::connect(reminder, &QDialog::finished, [&](int code) { answer = code; });
        if (!isDueOverTheDialog)
            dialog->open();
        // Belongs to the dialog and is deleted with it at the end of the round.
        auto* question = new QDialog(dialog.get());
        question->open();
        DeliverPendingEvents();
        question->reject();

        // Through the window, as the pointer clicks.
        QAbstractButton* answering = FindButton(reminder, button);
        // A window that a modal dialog blocks gets no mouse event by this way, so the click also
        // proves that the reminder is not blocked.
        QTest::mouseClick(reminder->windowHandle(), Qt::LeftButton, {},
                          answering->mapTo(reminder, answering->rect().center()));
        EXPECT_EQ(answer, result) << button;
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST(PriceHistoryForm, ComparesThePriceWithTheLastPoint)
{
    TTestTranslation translation;
    TDataEntry offer = {.PriceHistory = {{{12500, Now.addDays(-9)}, {11900, Now}}}};
    // The last point is 11900. The same price and a text without a number both give the arrow
    // down, and only the higher 12900 gives the arrow up.
    for (const auto& [costs, arrow] : {std::pair("11900", "arrow-down"), {"12900", "arrow-up"}, {"VB", "arrow-down"}}) {
        offer.Costs = costs;
        const std::unique_ptr<QWidget> form(TPriceHistoryForm::Show(translation, offer, nullptr));
        EXPECT_TRUE(form->findChild<QLabel*>(arrow)) << costs;
        // Nine days before 10 March is 1 March, so the oldest point comes first.
        EXPECT_EQ(FindWidget<QListWidget>(form.get())->item(0)->text(), "01.03.2026 - 12.500 €");
    }
}

TEST(FilterBox, RemembersAChoiceForEachCategory)
{
    TTestTranslation translation;
    const TTempFolder folder;
    const TFakeClock clock;
    TDBHandling db(folder.Path() + "/vur.vdb", clock);
    ASSERT_TRUE(db.CheckDBStructure("50667"));
    const int carSearch = *db.Searches.AddSearchEntry(SampleSearch(sePKW));
    ASSERT_TRUE(db.Searches.AddSearchEntry(SampleSearch(seBike)));

    TParkingFilterHandling filter(db, translation);
    TVURFilterBox box;
    const auto choose = [&](TSearchEntryType type) {
        filter.PrepareFilterBox(box, type);
        box.setCurrentIndex(type == sePKW ? box.findData(carSearch) : box.count() - 1);
        // setCurrentIndex does not emit this signal, which Qt keeps for a choice made by the user.
        emit box.activated(box.currentIndex());
    };
    choose(sePKW);
    choose(seBike);
    // The box showed bikes last, yet the car choice still holds. Campers had no choice made, so
    // even an unknown search passes for them.
    EXPECT_TRUE(filter.DoViewOnParkingplace({.Type = sePKW, .SEID = carSearch}));
    EXPECT_FALSE(filter.DoViewOnParkingplace({.Type = sePKW}));
    EXPECT_TRUE(filter.DoViewOnParkingplace({.Type = seBike}));
    EXPECT_FALSE(filter.DoViewOnParkingplace({.Type = seBike, .SEID = 99}));
    EXPECT_TRUE(filter.DoViewOnParkingplace({.Type = seCamper, .SEID = 99}));

    filter.PrepareFilterBox(box, sePKW);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.FilterItem(box.currentIndex())->SEID, carSearch);

    ASSERT_TRUE(db.Searches.RemoveSearchEntry(*StoredSearch(db, sePKW, carSearch)));
    filter.PrepareFilterBox(box, sePKW);
    // A remembered search that no longer exists falls back to all searches.
    EXPECT_EQ(box.SelectedID(sePKW), AllSearches);
    EXPECT_EQ(box.currentText(), "Alle Suchmasken");
}

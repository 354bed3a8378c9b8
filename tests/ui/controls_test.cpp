/*
 * Drives the program's controls and dialogs as the dealer would and checks what they show, answer
 * and leave behind. A test builds its widgets in the fixture's window, sends keys or clicks,
 * delivers the pending events where results may come late, and then compares texts, colours or
 * collected answers. Callbacks append to a list or string, so a missing, doubled or misplaced
 * answer shows in one comparison. Tests of time limits move a fake clock by hand. Those of page
 * questions first wait until the box is active, as its pause counts from there, and only then
 * advance the clock or send input.
 */
#include "support/widgets/widgets.h"
#include "ui/colors.h"
#include "ui/gui_utils.h"
#include "ui/icons.h"
#include "ui/labeling.h"
#include "ui/skins.h"
#include "ui/task_dialog.h"
#include "ui/vur_button.h"
#include "ui/vur_combo_box.h"
#include "ui/vur_number_box.h"
#include "ui/wait_form.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest-spi.h>

namespace {

// Members are destroyed in reverse order, so the window goes first, with the widgets that the
// tests created under it, while the translation still exists. The window starts hidden; a test
// that needs focus or real clicks shows it itself.
struct Controls : testing::Test
{
    TTestTranslation Translation;
    QWidget Window;
};

TEST(Colors, AreStoredWithRedInTheLowByte)
{
    // Of 0x123456 the low byte 0x56 is red, 0x34 green and the high byte 0x12 blue, the reverse of
    // the usual RRGGBB reading. Three different bytes make a swap of any two channels show.
    EXPECT_EQ(FromStoredColor(0x123456), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(ToStoredColor(QColor(0x56, 0x34, 0x12)), 0x123456);
}

TEST_F(Controls, OpenWindowsAndTheirIconsFollowTheSkin)
{
    // The layout hands whatever is added to it to the window as a child, so nothing here needs
    // deleting.
    auto* row = new QHBoxLayout(&Window);
    auto* logo = new QLabel;
    auto* name = new QLabel;
    TLabeling::GetAppLogo(logo);
    TLabeling::FormatAppIdent(name, {}, false);
    EXPECT_FALSE(logo->pixmap().isNull());
    for (QWidget* control : QWidgetList{logo, name, new QCheckBox("Aktiv"), new QRadioButton("Privat"),
                                        new TVURComboBox, new QPushButton(Icon("telephone"), "Anrufen")})
        row->addWidget(control);
    for (const auto state : {TButtonState::Normal, TButtonState::Active, TButtonState::Inactive}) {
        auto* button = new TVURButton("bell-fill");
        button->SetInactiveIcon("bell-slash");
        button->SetButtonState(state);
        row->addWidget(button);
    }
    Window.show();

    // Made once, before the loop applies a skin, so this same icon has to redraw itself in the
    // colours of each skin. One that kept the picture of its first use would fail the check of its
    // middle pixel.
    const QIcon icon = Icon("square-fill");
    for (const TSkin skin : {skDark, skClearDay, skSterling}) {
        ApplySkin(skin);
        DeliverPendingEvents();
        const QPalette palette = SkinPalette(skin);
        EXPECT_EQ(IsDark(), skin == skDark);
        // This pixel lies in the margin that the layout leaves around the controls, so it shows
        // the bare window background.
        EXPECT_EQ(Window.grab().toImage().pixelColor(1, 1), palette.color(QPalette::Window));
        // 16 by 16 at a pixel ratio of 2 gives 32 by 32 real pixels, and (16, 16) is then in the
        // middle of the filled square, away from its smoothed edges.
        const QImage picture = icon.pixmap({16, 16}, 2).toImage();
        ASSERT_EQ(picture.size(), QSize(32, 32));
        EXPECT_EQ(picture.pixelColor(16, 16), palette.color(QPalette::WindowText));
        SaveScreenshot(&Window, QString("controls-%1").arg(skin));
    }
    // An unknown name has to raise a test failure that contains the name. The macro catches that
    // failure, and fails the test itself if none comes.
    EXPECT_NONFATAL_FAILURE(Icon("no-such-icon"), "no-such-icon");
}

TEST_F(Controls, ABoxAnswersOnceByClickOrTimeOut)
{
    TFakeClock clock;
    QList<QMessageBox::StandardButton> answers;
    // Each call opens a new box with its own limit of 10 seconds on the fake clock and OK as the
    // answer when time runs out. The answers of the three boxes gather in one list.
    const auto ask = [&] {
        return TGUIUtils::MessageDlgTimeout(&Window, "Direktanruf beibehalten?", QMessageBox::Warning,
                                            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, clock, 10s,
                                            [&](auto answer) { answers << answer; });
    };
    SaveScreenshot(ask(), "message-box");
    clock.Advance(9s);
    EXPECT_TRUE(answers.isEmpty());
    // 9 s and 1 s make exactly the 10 s limit, so the first box answers OK here.
    clock.Advance(1s);
    ask();
    EXPECT_EQ(AnswerMessageBox(QMessageBox::Cancel), "Direktanruf beibehalten?");
    ask()->close();
    // The limits of the second and third box pass only now, after both were answered. A timer
    // still running would add a fourth answer, OK, to the list.
    clock.Advance(10s);
    EXPECT_EQ(answers, (QList{QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Cancel}));
}

/// A question that a page raises, with No as its default.
struct PageBox : Controls
{
    // Opens the question, guarded on the fake clock, and returns it once it is the active window.
    // Callers rely on that wait: the pause starts when the box comes to the front, so advancing
    // the clock earlier would not count towards it.
    QMessageBox* Ask()
    {
        QMessageBox* box = TGUIUtils::GuardFromPage(
            TGUIUtils::MessageDlg(&Window, "Die Seite möchte die Nummer 0900-1234567 anrufen lassen.",
                                  QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                                  [this](auto answer) { Answers << answer; }),
            Clock);
        EXPECT_TRUE(WaitUntil([box] { return box->isActiveWindow(); }));
        return box;
    }

    // Takes the letter from the button's own shortcut and drops its modifier, so Alt+J would give
    // J. The tests thus depend on no particular wording of Yes.
    static Qt::Key LetterOfYes(QMessageBox* box) { return Qt::Key(box->button(QMessageBox::Yes)->shortcut()[0].key()); }

    /// Through the window, as the pointer clicks.
    static void ClickYes(QMessageBox* box)
    {
        // The event goes to the box's window, which finds the button under the point itself, so
        // the button's centre is first mapped into the box's coordinates.
        const QAbstractButton* yes = box->button(QMessageBox::Yes);
        QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, yes->mapTo(box, yes->rect().center()));
    }

    TFakeClock Clock;
    // Answers of successive boxes add up in the order they come; a test that looks at one box
    // alone has to clear the list before.
    QList<QMessageBox::StandardButton> Answers;
};

// A box that a page can raise takes nothing that the dealer meant for the page: no key and no click for a moment each
// time it comes to the front, and never a plain letter for a button.
TEST_F(PageBox, TakesNoKeyOrClickForAMomentAndNoPlainLetter)
{
    Window.show();
    // Each through the window, as the keyboard and the pointer reach it.
    const std::function<void(QMessageBox*)> inputs[] = {
        [](QMessageBox* box) { QTest::keyClick(box->windowHandle(), LetterOfYes(box)); },
        [](QMessageBox* box) { QTest::keyClick(box->windowHandle(), LetterOfYes(box), Qt::AltModifier); },
        [](QMessageBox* box) { QTest::keyClick(box->windowHandle(), Qt::Key_Return); },
        [](QMessageBox* box) { QTest::keyClick(box->windowHandle(), Qt::Key_Space); },
        [](QMessageBox* box) { QTest::keyClick(box->windowHandle(), Qt::Key_Escape); },
        ClickYes,
    };
    // Sends the inputs one after the other and tells whether the box still stands. The pointer
    // turns null if an input gets the box deleted, and the pending events are delivered first so
    // that a delayed closing counts too.
    const auto tryAll = [&](const QPointer<QMessageBox>& tried) {
        for (const auto& input : inputs) {
            if (tried && tried->isVisible())
                input(tried);
        }
        DeliverPendingEvents();
        return tried && tried->isVisible();
    };

    const QPointer<QMessageBox> box = Ask();
    SaveScreenshot(box, "page-question-held");
    ASSERT_TRUE(tryAll(box));
    Clock.Advance(TGUIUtils::PageBoxPause - 1ms);
    ASSERT_TRUE(tryAll(box));
    EXPECT_TRUE(Answers.isEmpty());
    // Now exactly the whole pause has passed. The letter that follows is therefore refused for
    // being a plain letter, not because the box still holds.
    Clock.Advance(1ms);
    QTest::keyClick(box->windowHandle(), LetterOfYes(box));
    DeliverPendingEvents();
    ASSERT_TRUE(box);
    EXPECT_TRUE(Answers.isEmpty());
    // The letter has not moved the focus to Yes either, where a following Space or Enter would
    // have pressed it.
    EXPECT_EQ(box->focusWidget(), box->button(QMessageBox::No));

    // Back at the front, it holds again.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return other.isActiveWindow(); }));
    box->activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return box->isActiveWindow(); }));
    // The first pause was long over, so the box can only withstand these inputs if coming back to
    // the front has started a new one.
    ASSERT_TRUE(tryAll(box));
    EXPECT_TRUE(Answers.isEmpty());
    Clock.Advance(TGUIUtils::PageBoxPause);
    ClickYes(box);
    EXPECT_EQ(Answers, QList{QMessageBox::Yes});

    // Alt and the letter, or Enter for No.
    for (const bool withAlt : {true, false}) {
        const QPointer<QMessageBox> next = Ask();
        Clock.Advance(TGUIUtils::PageBoxPause);
        if (withAlt)
            QTest::keyClick(next->windowHandle(), LetterOfYes(next), Qt::AltModifier);
        else
            QTest::keyClick(next->windowHandle(), Qt::Key_Return);
        // An answered box may be deleted already or merely hidden, and both count as closed.
        ASSERT_TRUE(WaitUntil([&] { return !next || !next->isVisible(); }));
    }
    // The first Yes is from the click above, the second from Alt and the letter, and the No from
    // Enter on the default button.
    EXPECT_EQ(Answers, (QList{QMessageBox::Yes, QMessageBox::Yes, QMessageBox::No}));
}

// The dealer types on in the page's form, with a Tab from field to field, past the moment: no key reaches Yes, which
// neither Tab nor Shift+Tab brings the focus to, nor Space or Enter answers.
TEST_F(PageBox, TypingOnWithTabsNeverAnswersYes)
{
    auto* layout = new QVBoxLayout(&Window);
    auto* make = new QLineEdit;
    layout->addWidget(make);
    layout->addWidget(new QLineEdit);
    Window.show();
    // Each through the window that has the focus, as the keyboard reaches it.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // Looked up at each press, since the focus passes from the page's window to the question
        // in the middle of a case. Without a focused window the key is dropped.
        if (QWindow* window = QGuiApplication::focusWindow())
            QTest::keyClick(window, key, modifiers);
    };
    const auto tab = [&] { press(Qt::Key_Tab); };
    const auto backTab = [&] { press(Qt::Key_Backtab, Qt::ShiftModifier); };
    // The key is captured by value because the returned function runs long after this call has
    // ended; only `press`, which lives as long as the test, is held by reference.
    const auto key = [&](Qt::Key pressed) { return [&press, pressed] { press(pressed); }; };
    const auto typed = [](std::string_view text) {
        // Keeps only a view of the text, which is enough for the string literals below; a
        // temporary string would be gone by the time the keys are sent.
        return [text] {
            for (const char letter : text) {
                if (QWindow* window = QGuiApplication::focusWindow())
                    QTest::keyClick(window, letter);
            }
        };
    };
    using TKeys = std::vector<std::function<void()>>;
    // In the fifth case "Volks" goes into the page, "wag" into the question during its pause, and
    // "en", a Tab and "Golf GTI" after it. The space in "Golf GTI" would press Yes if the Tab had
    // brought the focus there.
    const struct
    {
        const char* Name;
        // Into the page until the question comes, then into the question, within the moment and after it.
        TKeys Before, Within, After;
    } cases[] = {
        {"Tab Space", {}, {}, {tab, key(Qt::Key_Space)}},
        {"Tab Enter", {}, {}, {tab, key(Qt::Key_Return)}},
        {"Shift+Tab Enter", {}, {}, {backTab, key(Qt::Key_Return)}},
        {"Tab Tab Space", {}, {}, {tab, tab, key(Qt::Key_Space)}},
        {"Volkswagen Tab Golf GTI", {typed("Volks")}, {typed("wag")}, {typed("en"), tab, typed("Golf GTI")}},
        {"golf Tab 2010 Enter", {typed("go")}, {typed("lf")}, {tab, typed("2010"), key(Qt::Key_Return)}},
    };
    for (const auto& [name, before, within, after] : cases) {
        Answers.clear();
        // The question of the case before had taken the focus, so the page's window and its first
        // field have to get it back before the typing starts.
        Window.activateWindow();
        ASSERT_TRUE(WaitUntil([&] { return Window.isActiveWindow(); }));
        make->setFocus();
        for (const auto& keys : before)
            keys();
        const QPointer<QMessageBox> box = Ask();
        for (const auto& keys : within)
            keys();
        Clock.Advance(TGUIUtils::PageBoxPause);
        for (const auto& keys : after) {
            keys();
            // Checked after each step, as a later Tab could move the focus on and hide that Yes
            // had it. The box may be gone by then, since Enter may answer No.
            EXPECT_FALSE(box && box->button(QMessageBox::Yes)->hasFocus()) << name;
        }
        DeliverPendingEvents();
        EXPECT_FALSE(Answers.contains(QMessageBox::Yes)) << name;
        // A question left open would stand in the way of the next case. The No that this adds is
        // cleared when that case starts.
        if (box)
            box->done(QMessageBox::No);
    }
}

// Clicks 200 ms apart that begin within the moment answer nothing after it, as each follows the one before it as
// closely as a double click; a click of its own answers.
TEST_F(PageBox, ARunOfClicksAcrossTheEndOfTheMomentAnswersNothing)
{
    Window.show();
    const QPointer<QMessageBox> box = Ask();
    // The clicks fall at 0, 200 and so on up to 1800 ms, and the clock ends at 2000 ms.
    for (int click = 0; click < 10 && box; ++click) {
        ClickYes(box);
        Clock.Advance(200ms);
    }
    DeliverPendingEvents();
    ASSERT_TRUE(box && box->isVisible());
    EXPECT_TRUE(Answers.isEmpty());
    // The last click of the run was at 1800 ms and the next comes at 3000 ms. That gap of 1200 ms
    // makes it a click of its own.
    Clock.Advance(1s);
    ClickYes(box);
    EXPECT_EQ(Answers, QList{QMessageBox::Yes});
}

// Failures that come while a question is open stand beside it rather than over its buttons, and whichever the dealer
// answers first, the others answer after.
TEST_F(Controls, FailuresStandBesideAnOpenQuestionAndAnswerInEitherOrder)
{
    Window.resize(600, 400);
    Window.show();
    for (const bool isQuestionFirst : {true, false}) {
        QStringList answers;
        // Takes whatever arguments a callback is given, so it serves the question and the error
        // boxes alike. The name is copied into the returned function, while the list belongs to
        // this round and must outlive its boxes.
        const auto noting = [&](const QString& answer) { return [&answers, answer](auto...) { answers << answer; }; };
        QMessageBox* question =
            TGUIUtils::MessageDlg(&Window, "Programm beenden?", QMessageBox::Question,
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, noting("question"));
        const QList<QMessageBox*> boxes = {
            question,
            TGUIUtils::ShowErrorBeside(&Window, "Die Liste wurde nicht gesichert.\n\ndatabase is locked",
                                       noting("first")),
            TGUIUtils::ShowErrorBeside(&Window, "Nicht vermerkt.\n\ndatabase is locked", noting("second")),
        };
        DeliverPendingEvents();
        // Compares each pair once, here 0 with 1, 0 with 2 and 1 with 2, by the frames, so that
        // title bars may not overlap either.
        for (qsizetype one = 0; one < boxes.size(); ++one) {
            for (qsizetype other = one + 1; other < boxes.size(); ++other)
                EXPECT_FALSE(boxes[one]->frameGeometry().intersects(boxes[other]->frameGeometry())) << one << other;
        }

        QList<QMessageBox*> order = boxes;
        if (!isQuestionFirst)
            std::ranges::reverse(order);
        for (QMessageBox* box : order) {
            // Through the window, as the pointer clicks.
            const QAbstractButton* button = box->defaultButton();
            // The other boxes not yet answered are still open at this point, so none of them may
            // block the one that is clicked.
            QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, button->mapTo(box, button->rect().center()));
        }
        EXPECT_EQ(answers, isQuestionFirst ? QStringList({"question", "first", "second"})
                                           : QStringList({"second", "first", "question"}));
        DeliverPendingEvents();
    }
}

TEST_F(Controls, NumberBoxesCompleteWhatTheyAreLeftWith)
{
    TVURNumberBox prices(&Window);
    // The entry "beliebig" is what the cases below expect back for text that holds no usable
    // number.
    prices.addItems({"beliebig", "5.000"});
    TVURPowerBox power(&Window);
    power.addItems({"beliebig", "75 kW (102 PS)"});
    // Both boxes are called through the number box's type, yet the power box has to complete in
    // its own way. Prices lose dots and unit, "1.250.000 km" becoming "1250000". Power adds the
    // horsepower, 150 kW times about 1.36 giving 204 PS. Twenty nines exceed a 64-bit integer and
    // end as "beliebig", just as 0 does.
    const std::tuple<TVURNumberBox*, const char*, const char*> cases[] = {
        {&prices, "5.000", "5000"},
        {&prices, "1.250.000 km", "1250000"},
        {&prices, "abc", "beliebig"},
        {&power, "", "beliebig"},
        {&power, "abc", "beliebig"},
        {&power, "0", "beliebig"},
        {&power, "75", "75 kW (102 PS)"},
        {&power, "75 kW (102 PS)", "75 kW (102 PS)"},
        {&power, "x150y", "150 kW (204 PS)"},
        // A stored power is read up to its first dot, as a figure of kilowatts never has one.
        {&power, "1.500", "1 kW (1 PS)"},
        {&power, "99999999999999999999", "beliebig"},
    };
    for (const auto& [box, text, completed] : cases) {
        box->SetText(text);
        box->Complete();
        EXPECT_EQ(box->currentText(), completed) << text;
    }
}

TEST_F(Controls, UnlockingRestoresOnlyWhatLockingDisabled)
{
    // The buttons sit one level below the window that gets locked, so locking has to reach deeper
    // than its direct children.
    auto* panel = new QWidget(&Window);
    auto* plain = new QPushButton(panel);
    auto* kept = new QPushButton(panel);
    auto* off = new QPushButton(panel);
    off->setEnabled(false);
    TGUIUtils::KeepUnlocked(kept);

    TGUIUtils::LockCtrls(&Window, true);
    // The second lock finds the plain button disabled already and must not take that for its
    // original state. One unlocking then has to undo both.
    TGUIUtils::LockCtrls(&Window, true);
    EXPECT_TRUE(!plain->isEnabled() && kept->isEnabled());
    TGUIUtils::LockCtrls(&Window, false);
    EXPECT_TRUE(plain->isEnabled() && !off->isEnabled());
}

TEST_F(Controls, ATaskDialogCallsExactlyOneCallback)
{
    QString log;
    // The commands count from 0, so the default command 1 is "Verwerfen" and Enter has to log
    // "drop". The same content serves three dialogs in turn.
    const TTaskDialogContent content = {
        .Caption = "Beenden",
        .Title = "Listen speichern?",
        .Text =
            "In den Listen stehen Fahrzeuge, die nicht geparkt sind. Ohne Speichern gehen sie beim Beenden verloren.",
        .Commands = {{"Speichern",
                      "Die Fahrzeuge stehen beim nächsten Start wieder in den Listen, so wie Sie sie "
                      "jetzt verlassen.",
                      [&] { log += "save "; }},
                     {"Verwerfen", {}, [&] { log += "drop "; }}},
        .DefaultCommand = 1,
        .ExpandCaption = "Details",
        .ExpandedText = "12 Fahrzeuge",
        .OnCancel = [&] { log += "cancel "; }};

    TTaskDialog* dialog = TTaskDialog::Show(&Window, content);
    EXPECT_FALSE(VisibleTexts(dialog).contains("12 Fahrzeuge"));
    ClickButton(dialog, "Details");
    EXPECT_TRUE(VisibleTexts(dialog).contains("12 Fahrzeuge"));
    SaveScreenshot(dialog, "task-dialog");
    ClickButton(dialog, "Speichern");
    ApplySkin(skDark);
    dialog = TTaskDialog::Show(&Window, content);
    SaveScreenshot(dialog, "task-dialog-dark");
    QTest::keyClick(dialog, Qt::Key_Return);
    QTest::keyClick(TTaskDialog::Show(&Window, content), Qt::Key_Escape);
    // One word for each of the three dialogs: the click, Enter and Escape. A dialog that also
    // reported a cancel as it closed after a command would add a word here.
    EXPECT_EQ(log, "save drop cancel ");
}

TEST_F(Controls, TheWaitFormShowsProgressAndIgnoresEscape)
{
    TWaitForm form(Translation, "Parkplatz wird geladen", true);
    form.show();
    // Of these three numbers the test pins down only the last, 150, which has to appear as the
    // bar's value.
    form.OnJobFreeStatusEvent(0, 200, 150);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), "VUR - Bitte warten...");
    EXPECT_EQ(FindWidget<QProgressBar>(&form)->value(), 150);
    SaveScreenshot(&form, "wait-form");
    // Escape is ignored, but a call to close the form must still succeed, or the program could not
    // take it down when the work is done.
    EXPECT_TRUE(form.close());
}

} // namespace

/*
 * Shows an offer's notes in a dialog and hands the edited notes to a callback. The constructor
 * fills the widgets from the notes, and from then on the widgets hold the comment and the
 * reminder, while the marks live in an integer that each check box changes as it is toggled. On
 * "ok" all three are gathered into new notes for the callback, whose result decides whether the
 * dialog closes.
 */
#include "comment_dialog.h"

#include "base/text.h"
#include "ui/gui_utils.h"

#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QPlainTextEdit>

namespace {

// Each mark is one bit of the stored number, beside the key of its caption. A stored 5 means the
// marks 1 and 4, so a bit must keep its meaning for offers already saved.
constexpr std::pair<int, const char*> Flags[] = {{1, "checkbook"}, {2, "nocrashcar"}, {4, "nofixprice"}};

} // namespace

TEComment* TEComment::ShowComment(const TTranslationHandling& translation, const TOfferNotes& notes,
                                  const QDateTime& now, TStore store, QWidget* parent)
{
    auto* dialog = new TEComment(translation, notes, now, std::move(store), parent);
    // open() returns at once, so the outcome reaches the caller through the store callback. The
    // returned pointer dangles once the dialog has closed and deleted itself.
    dialog->open();
    return dialog;
}

TEComment::TEComment(const TTranslationHandling& translation, const TOfferNotes& notes, const QDateTime& now,
                     TStore store, QWidget* parent)
    : QDialog(parent),
      fTexts(TranslateForm(translation, "frmcomment")),
      fStore(std::move(store)),
      fCommentFlags(notes.CommentFlags),
      fComment(new QPlainTextEdit(notes.Comments.join(u'\n'))),
      fEnableReminder(new QCheckBox),
      fReminderDate(new QDateEdit),
      fReminderTime(new QTimeEdit)
{
    setAttribute(Qt::WA_DeleteOnClose);
    fTexts.BindText("cap", this);
    fComment->setTabChangesFocus(true);
    fComment->moveCursor(QTextCursor::End);

    auto* buttons = new QDialogButtonBox;
    fTexts.BindText("ok", buttons->addButton(QString(), QDialogButtonBox::AcceptRole))->setDefault(true);
    fTexts.BindText("abort", buttons->addButton(QString(), QDialogButtonBox::RejectRole));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(10);
    layout->addLayout(NewFlagRow());
    layout->addWidget(fComment);
    layout->addLayout(NewReminderRow(notes.CommentReminder, now));
    layout->addWidget(buttons);
    fComment->setFocus();
}

void TEComment::accept()
{
    // Date and time are handed over even when the reminder is off; only the first field says
    // whether it counts.
    const TCommentReminder reminder = {fEnableReminder->isChecked(), {fReminderDate->date(), fReminderTime->time()}};
    if (const TStatus status = fStore({SplitLines(fComment->toPlainText()), fCommentFlags, reminder}))
        QDialog::accept();
    else
        TGUIUtils::ShowError(this, fTexts.Text(Msg::CouldNotSave) + "\n\n" + fTexts.Failure(status.Error()));
}

QLayout* TEComment::NewFlagRow()
{
    auto* row = new QHBoxLayout;
    for (const auto& [bit, caption] : Flags) {
        QCheckBox* box = fTexts.BindText(caption, new QCheckBox);
        box->setChecked((fCommentFlags & bit) != 0);
        // Connected after setChecked, because the initial tick would otherwise flip its own bit
        // off. Box and bit start out equal, so flipping keeps them in step: ticking the mark 2
        // turns 5 into 7. Bits without a box here are kept as they came.
        connect(box, &QCheckBox::toggled, this, [this, bit = bit] { fCommentFlags ^= bit; });
        row->addWidget(box);
    }
    row->addStretch();
    return row;
}

QLayout* TEComment::NewReminderRow(const TCommentReminder& reminder, const QDateTime& now)
{
    // A reminder that is off or has no valid time offers the present moment as its starting point.
    const QDateTime shown = reminder.Enabled && reminder.RemindDateTime.isValid() ? reminder.RemindDateTime : now;
    fEnableReminder->setChecked(reminder.Enabled);
    fReminderDate->setDisplayFormat("dd.MM.yyyy");
    fReminderDate->setCalendarPopup(true);
    fReminderDate->setDate(shown.date());
    fReminderTime->setDisplayFormat("HH:mm");
    // Drops the seconds, which the picker doesn't show: 14:35:42 becomes 14:35:00, so what is
    // stored matches what is seen.
    fReminderTime->setTime({shown.time().hour(), shown.time().minute()});

    auto* row = new QHBoxLayout;
    row->addWidget(fTexts.BindText("reminder", fEnableReminder));
    row->addSpacing(16);
    for (const auto& [caption, picker] : {std::pair("on", fReminderDate), std::pair("at", fReminderTime)}) {
        QLabel* label = fTexts.BindText(caption, new QLabel);
        label->setBuddy(picker);
        // The check box got its state before this connection existed, so the first enabling has to
        // be done by hand.
        picker->setEnabled(reminder.Enabled);
        connect(fEnableReminder, &QCheckBox::toggled, picker, &QWidget::setEnabled);
        row->addWidget(label);
        row->addWidget(picker);
    }
    return row;
}

#include "reminder_form.h"

#include "resultlist/data_list.h"
#include "resultlist/paint/card_geometry.h"
#include "ui/form_texts.h"
#include "ui/gui_utils.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>

namespace {

/// Room for one whole card, at a width that shows its picture.
constexpr QSize CardRoom(800, CardHeight);
constexpr int CommentHeight = 130;

} // namespace

TReminderForm* TReminderForm::Show(const TTranslationHandling& translation, IClock& clock, const TDataEntry& offer,
                                   QWidget* parent)
{
    auto* form = new TReminderForm(translation, clock, offer, parent);
    // It comes due while the dealer works elsewhere: it stands on top but leaves the keyboard where it is, so that
    // only a key or click meant for it answers it.
    form->show();
    return form;
}

TReminderForm::TReminderForm(const TTranslationHandling& translation, IClock& clock, const TDataEntry& offer,
                             QWidget* parent)
    : QDialog(parent, Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A reminder that came due while a dialog was open, or before it opened, would wait for it.
    TGUIUtils::KeepAnswerable(this);
    const TFormTexts texts = TranslateForm(translation, "frmreminder");
    texts.BindText("cap", this);

    auto* card = new TVURDataList({.DataType = offer.Type}, translation, clock);
    card->setFixedSize(CardRoom);
    card->findChild<QAbstractScrollArea*>()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    card->AddDataEntry(offer);

    auto* comment = new QPlainTextEdit(offer.Comments.join(u'\n'));
    comment->setReadOnly(true);
    comment->setFixedHeight(CommentHeight);
    QLabel* label = texts.BindText("comment", new QLabel);
    label->setBuddy(comment);

    auto* buttons = new QDialogButtonBox;
    QPushButton* done = texts.BindText("done", buttons->addButton(QString(), QDialogButtonBox::AcceptRole));
    texts.BindText("later", buttons->addButton(QString(), QDialogButtonBox::RejectRole));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(card);
    layout->addWidget(label);
    layout->addWidget(comment);
    layout->addWidget(buttons);
    done->setDefault(true);
    done->setFocus();
}

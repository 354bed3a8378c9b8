#include "free_text_edit.h"

#include "masks/advanced_free_text_form.h"
#include "masks/mask_texts.h"
#include "ui/form_texts.h"
#include "ui/icons.h"
#include "ui/key_filter.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>

TFreeTextEdit::TFreeTextEdit(const TMaskServices& services, QWidget* parent) : QLineEdit(parent), fServices(services)
{
    TranslateForm(services.Translation, "hints").BindToolTip(THint{22}, this);
    QAction* rules = addAction(Icon("sliders"), LeadingPosition);
    rules->setText(DesignText("rules"));
    connect(rules, &QAction::triggered, this, &TFreeTextEdit::EditAdvancedFreeText);
    QAction* clear = addAction(Icon("x-lg"), TrailingPosition);
    clear->setText(DesignText("clear"));
    connect(clear, &QAction::triggered, this, [this] { SetValue({}); });

    RefuseQuotes(this);
    connect(this, &QLineEdit::textEdited, this, &TFreeTextEdit::DropBraces);
}

void TFreeTextEdit::SetValue(const QString& textSearch)
{
    const bool areRules = TTextRules::AreRules(textSearch);
    fRules = areRules ? textSearch : QString();
    setReadOnly(areRules);
    setText(areRules ? fServices.Translation.GetMSG(Msg::RulesAreSet) : textSearch);
}

void TFreeTextEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::MouseFocusReason)
        qApp->installEventFilter(this);
    else if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        AnnounceLeaving();
}

bool TFreeTextEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        qApp->removeEventFilter(this);
        AnnounceLeaving();
    }
    return QLineEdit::eventFilter(watched, event);
}

void TFreeTextEdit::EditAdvancedFreeText()
{
    auto* form = new TAdvancedFreeTextForm(window(), fServices, fRules);
    form->setAttribute(Qt::WA_DeleteOnClose);
    connect(form, &QDialog::accepted, this, [this, form] { SetValue(form->GetRules().ToText()); });
    form->open();
}

/// A term with an opening brace would be taken for broken rules.
void TFreeTextEdit::DropBraces()
{
    if (!TTextRules::AreRules(text()))
        return;
    const qsizetype cursor = text().left(cursorPosition()).remove(u'{').size();
    setText(text().remove(u'{'));
    setCursorPosition(static_cast<int>(cursor));
}

void TFreeTextEdit::AnnounceLeaving()
{
    QMetaObject::invokeMethod(this, &TFreeTextEdit::Left, Qt::QueuedConnection);
}

/*
 * Runs a dialog that only moves forward, through pages in a stacked layout. `ShowPage`,
 * `ShowProgress` and `ShowOutcome` compose a layout and hand it to `TurnTo`, which adds the
 * buttons, appends the page and makes it current; `ShowSelection` goes through `ShowPage`. Pages
 * left behind stay in the stack, hidden, until the dialog is destroyed. Abort buttons reject the
 * dialog, and the outcome's button accepts it.
 */
#include "transfer_dialog.h"

#include "ui/colors.h"
#include "ui/gui_utils.h"
#include "ui/icons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>

namespace {

// A single `arg` call fills all places in one pass, so a "%1" inside a label or name is not
// replaced. It takes strings only, hence the converted ID.
QString ItemText(const TSearchEntry& search)
{
    return QString("%1 - %2 %3(%4)").arg(QString::number(search.ID), search.CarLabel, search.Model, search.GetName());
}

/// A status text below a picture or bar, in the middle of the page.
QLayout* StatusLayout(QWidget* sign, const QString& text)
{
    auto* status = new QLabel(text);
    // Markup characters in the text, such as "<", are shown as they are.
    status->setTextFormat(Qt::PlainText);
    status->setAlignment(Qt::AlignCenter);
    status->setWordWrap(true);

    auto* layout = new QVBoxLayout;
    layout->addStretch();
    layout->addWidget(sign, 0, Qt::AlignCenter);
    layout->addSpacing(8);
    layout->addWidget(status);
    layout->addStretch();
    return layout;
}

} // namespace

TTransferDialog::TTransferDialog(QWidget* parent, const TMaskServices& services, const TFormTexts& texts)
    : QDialog(parent), fServices(services), fTexts(texts), fPages(new QStackedLayout(this))
{
    fTexts.BindText("cap", this);
    resize(540, 380);
}

QPushButton* TTransferDialog::ShowPage(TTextKey heading, QWidget* content, TTextKey forward)
{
    auto* layout = new QVBoxLayout;
    layout->addWidget(fTexts.BindText(heading, TGUIUtils::NewHeading()));
    layout->addWidget(content, 1);
    QPushButton* button = fTexts.BindText(forward, new QPushButton);
    // The caller has to enable the button once the page's content allows going on.
    button->setEnabled(false);
    TurnTo(layout, button, true);
    return button;
}

void TTransferDialog::ShowSelection(const TSearchEntries& searches, std::function<void(const TSearchEntries&)> onChosen)
{
    auto* list = new QListWidget;
    for (const TSearchEntry& search : searches)
        (new QListWidgetItem(ItemText(search), list))->setCheckState(Qt::Unchecked);
    // Rows are matched to `searches` by index, so the list must keep its order unsorted. The
    // searches are captured by value because the page outlives this call.
    const auto ticked = [list, searches] {
        TSearchEntries chosen;
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->checkState() == Qt::Checked)
                chosen << searches[row];
        }
        return chosen;
    };

    QPushButton* ok = ShowPage("select", list, "ok");
    // Connected after the rows got their check states, so filling the list does not trigger it.
    // Unticking the last search disables the button again.
    connect(list, &QListWidget::itemChanged, ok, [ok, ticked] { ok->setEnabled(!ticked().isEmpty()); });
    connect(ok, &QPushButton::clicked, this, [ticked, onChosen = std::move(onChosen)] { onChosen(ticked()); });
    list->setFocus();
}

void TTransferDialog::ShowProgress(const QString& text)
{
    auto* bar = new QProgressBar;
    // With minimum and maximum both 0 the bar shows a busy animation instead of a percentage.
    bar->setRange(0, 0);
    bar->setMinimumWidth(width() / 2);
    TurnTo(StatusLayout(bar, text), nullptr, true);
}

void TTransferDialog::ShowOutcome(const QString& text, bool isSuccess)
{
    const QIcon icon =
        isSuccess ? Icon("check-circle-fill", Accents().Good) : Icon("exclamation-triangle-fill", Accents().Warning);
    auto* picture = new QLabel;
    picture->setPixmap(icon.pixmap({40, 40}, devicePixelRatio()));

    QPushButton* ok = fTexts.BindText("ok", new QPushButton);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    TurnTo(StatusLayout(picture, text), ok, false);
}

// Reports over the current page without turning it, so the user stays where the failure happened.
void TTransferDialog::ShowFailure(Msg message, const TError& error)
{
    TGUIUtils::ShowError(this, fServices.Translation.GetMSG(message, {fServices.Translation.GetFailure(error)}));
}

TFileRequest TTransferDialog::FileRequest(const QString& saveSuffix) const
{
    return {fTexts.Text("filetitle"), fTexts.Text("filter"), saveSuffix};
}

void TTransferDialog::TurnTo(QLayout* content, QPushButton* forward, bool canAbort)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(content, 1);
    layout->addLayout(buttons);

    buttons->addStretch();
    if (forward)
        buttons->addWidget(forward);
    if (canAbort) {
        QPushButton* abort = fTexts.BindText("abort", new QPushButton);
        connect(abort, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(abort);
    }
    fPages->setCurrentIndex(fPages->addWidget(page));
    // Comes last because the button must already sit inside the dialog to become its default.
    if (forward)
        forward->setDefault(true);
}

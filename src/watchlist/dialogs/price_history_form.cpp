/*
 * Fills a dialog with the present price, an arrow for the direction of its last change and a list
 * of earlier prices. All of it is read from the offer while the constructor runs; the dialog keeps
 * no reference to the offer and doesn't follow later changes.
 */
#include "price_history_form.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "ui/colors.h"
#include "ui/form_texts.h"
#include "ui/gui_utils.h"
#include "ui/icons.h"

#include <QListWidget>

namespace {

constexpr int ArrowSize = 16;

QString InEuros(const QString& price)
{
    return FormatDottedNumber(price) + " €";
}

// Needs at least one entry in the history, which the caller checks, since back() on an empty list
// is undefined. With a last entry of 11900 and a present price of 12500 the arrow points up.
QLabel* NewArrow(const TDataEntry& offer, QWidget* parent)
{
    const bool hasRisen = NumberOrZero(offer.Costs) > offer.PriceHistory.Items.back().Price;
    const QString icon = hasRisen ? "arrow-up" : "arrow-down";
    auto* arrow = new QLabel(parent);
    arrow->setObjectName(icon);
    // Drawn for the parent's pixel ratio, so that it stays sharp on a scaled screen.
    arrow->setPixmap(IconPixmap(icon, Accents().Link, ArrowSize, parent->devicePixelRatio()));
    return arrow;
}

} // namespace

TPriceHistoryForm* TPriceHistoryForm::Show(const TTranslationHandling& translation, const TDataEntry& offer,
                                           QWidget* parent)
{
    auto* form = new TPriceHistoryForm(translation, offer, parent);
    form->open();
    return form;
}

TPriceHistoryForm::TPriceHistoryForm(const TTranslationHandling& translation, const TDataEntry& offer, QWidget* parent)
    : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    const TFormTexts texts = TranslateForm(translation, "frmpricehistory");
    texts.BindText("cap", this);

    QLabel* price = TGUIUtils::NewHeading(InEuros(offer.Costs));
    // Keeps Qt from reading anything in the stored price text as markup.
    price->setTextFormat(Qt::PlainText);
    auto* top = new QHBoxLayout;
    top->addWidget(texts.BindText("current", new QLabel));
    top->addWidget(price);
    if (!offer.PriceHistory.Items.isEmpty())
        top->addWidget(NewArrow(offer, this));
    top->addStretch();

    auto* history = new QListWidget;
    for (const TPriceItem& point : offer.PriceHistory.Items)
        history->addItem(DateToText(point.Date.date()) + " - " + InEuros(NumberToText(point.Price)));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(history);
}

/*
 * Turns whatever stands in an editable combo box into a well-formed figure. Text() reads the
 * number out of the typed text and formats it anew, without touching the box; Complete() writes
 * that result back, which happens when the focus leaves. TVURPowerBox brings its own way of
 * reading and writing the figure.
 */
#include "vur_number_box.h"

#include "base/numbers.h"
#include "ui/key_filter.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QRegularExpression>

TVURNumberBox::TVURNumberBox(QWidget* parent) : TVURComboBox(parent)
{
    setEditable(true);
    // It would turn a typed 100 into the list's 1000.
    setCompleter(nullptr);
    AcceptDigitsOnly(this);
}

QString TVURNumberBox::Text() const
{
    return Complete(currentText());
}

void TVURNumberBox::SetText(const QString& text)
{
    // A text outside the list gives index -1, which empties the edit field. The text therefore has
    // to be set afterwards.
    setCurrentIndex(findText(text));
    setEditText(text);
}

void TVURNumberBox::Complete()
{
    SetText(Text());
}

std::optional<qint64> TVURNumberBox::Figure(const QString& text) const
{
    return FirstWholeNumber(text);
}

QString TVURNumberBox::Format(qint64 figure) const
{
    return QString::number(figure);
}

void TVURNumberBox::focusInEvent(QFocusEvent* event)
{
    TVURComboBox::focusInEvent(event);
    // Typing replaces the text. Queued, as the click that brings the focus has yet to place the cursor.
    if (event->reason() == Qt::MouseFocusReason)
        QMetaObject::invokeMethod(lineEdit(), &QLineEdit::selectAll, Qt::QueuedConnection);
}

void TVURNumberBox::focusOutEvent(QFocusEvent* event)
{
    // Switching windows or opening a menu or list is no end of typing, so a half-typed number
    // stays as it is.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        Complete();
    TVURComboBox::focusOutEvent(event);
}

QString TVURNumberBox::Complete(const QString& text) const
{
    const std::optional<qint64> figure = Figure(text);
    const QString formatted = figure ? Format(*figure) : QString();
    // Text without a usable number falls back to the list's first item.
    return formatted.isEmpty() ? itemText(0) : formatted;
}

// Takes the first run of digits, so "110 kW (150 PS)" gives 110 again and completing twice changes
// nothing. A number too large for 64 bits clears `fits` and counts as none.
std::optional<qint64> TVURPowerBox::Figure(const QString& text) const
{
    static const QRegularExpression digits(R"(\d+)");
    const QRegularExpressionMatch match = digits.match(text);
    bool fits = false;
    const qint64 figure = match.captured().toLongLong(&fits);
    return match.hasMatch() && fits ? std::optional(figure) : std::nullopt;
}

QString TVURPowerBox::Format(qint64 figure) const
{
    // The empty result makes Complete() choose the first item, so 0 is treated like a missing
    // number.
    if (figure <= 0 || figure > INT_MAX)
        return {};
    return QString("%1 kW (%2 PS)").arg(figure).arg(GetPSFromKW(static_cast<double>(figure)));
}

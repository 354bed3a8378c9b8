/*
 * Keeps unwanted characters out of a field by looking at its events before the field does. The
 * public functions differ only in the test for a character and in whether the clipboard keys are
 * refused. Each call adds one more filter, which is a child of the field and is deleted with it.
 */
#include "key_filter.h"

#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace {

enum class TClipboardKeys { Pass, Refused };

class TKeyFilter : public QObject
{
public:
    TKeyFilter(QWidget* field, std::function<bool(QChar)> isRefused, TClipboardKeys clipboardKeys)
        : QObject(field), fIsRefused(std::move(isRefused)), fClipboardKeys(clipboardKeys)
    {
        field->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // AltGr may arrive as Ctrl with Alt, and types a character.
            const auto modifiers = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
            const bool isShortcut = modifiers == Qt::ControlModifier || modifiers == Qt::AltModifier;
            // Shift is masked out above, so Ctrl+Shift+V counts as Ctrl+V here.
            if (isShortcut)
                return fClipboardKeys == TClipboardKeys::Refused && modifiers == Qt::ControlModifier &&
                       IsClipboardKey(key->key());
            return Refuses(key->text());
        }
        // Accents come from dead keys, and so through the input method.
        if (event->type() == QEvent::InputMethod) {
            auto* input = static_cast<QInputMethodEvent*>(event);
            // One refused character drops the whole commit. The event still goes on to the field,
            // which can then end its composition.
            if (Refuses(input->commitString()))
                input->setCommitString({});
        }
        return false;
    }

private:
    static bool IsClipboardKey(int key) { return key == Qt::Key_C || key == Qt::Key_X || key == Qt::Key_V; }

    bool Refuses(const QString& text) const
    {
        // Backspace and Enter can carry control characters as their text; without `isPrint` the
        // digit filter would swallow them.
        return std::ranges::any_of(text, [this](QChar c) { return c.isPrint() && fIsRefused(c); });
    }

    const std::function<bool(QChar)> fIsRefused;
    const TClipboardKeys fClipboardKeys;
};

} // namespace

void AcceptDigitsOnly(QWidget* field)
{
    new TKeyFilter(
        field, [](QChar c) { return c < u'0' || c > u'9'; }, TClipboardKeys::Refused);
}

void RefuseCharacters(QWidget* field, const QString& refused)
{
    // Captures the string by value, since the filter outlives this call.
    new TKeyFilter(
        field, [refused](QChar c) { return refused.contains(c); }, TClipboardKeys::Pass);
}

void RefuseQuotes(QWidget* field)
{
    RefuseCharacters(field, "'<>`´");
}

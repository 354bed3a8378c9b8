#pragma once

#include "ui/translation.h"

#include <functional>
#include <variant>
#include <vector>

class QComboBox;
class QTabWidget;
class QWidget;

/// A key of section [hints].
struct THint
{
    int Number;
};

/// Where a text stands: a key of the window's own section (a literal), a message or a hint.
using TTextKey = std::variant<const char*, Msg, THint>;

/// Binds the controls of one window to their texts. A binding takes effect at once and again at every change of
/// language, for as long as its control lives; the binder itself is a small value that need not be kept.
///
///     const TFormTexts texts = TranslateForm(translation, "frmlogin");
///     texts.BindText("cap", this);
///     layout->addWidget(texts.BindText("1", new QLabel));
class TFormTexts
{
public:
    TFormTexts(const TTranslationHandling& translation, const char* section)
        : fTranslation(&translation), fSection(section)
    {
    }

    QString Text(TTextKey key) const;
    /// As `TTranslationHandling::GetFailure` says it.
    QString Failure(const TError& error) const { return fTranslation->GetFailure(error); }

    /// The text of a label, button or action, the title of a group or menu, or else the caption of a window.
    template <class TControl>
    TControl* BindText(TTextKey key, TControl* control) const
    {
        BindWith(key, control, [control](const QString& text) {
            if constexpr (requires { control->setText(text); })
                control->setText(text);
            else if constexpr (requires { control->setTitle(text); })
                control->setTitle(text);
            else
                control->setWindowTitle(text);
        });
        return control;
    }

    /// A hint without text leaves the tool tip as it is.
    template <class TControl>
    TControl* BindToolTip(TTextKey key, TControl* control) const
    {
        BindWith(key, control, [control, isHint = std::holds_alternative<THint>(key)](const QString& text) {
            if (!isHint || !text.isEmpty())
                control->setToolTip(text);
        });
        return control;
    }

    template <class TControl>
    TControl* BindPlaceholder(TTextKey key, TControl* control) const
    {
        BindWith(key, control, [control](const QString& text) { control->setPlaceholderText(text); });
        return control;
    }

    /// The first items of a box, which are added where missing. The choice survives a change of language.
    void BindItems(const std::vector<TTextKey>& keys, QComboBox* box) const;

    /// The tab of `page`, which is added where missing.
    void BindTab(TTextKey key, QTabWidget* tabs, QWidget* page) const;

    /// Anything else: `apply` gets the text for as long as `context` lives.
    void BindWith(TTextKey key, QObject* context, std::function<void(const QString&)> apply) const;

private:
    const TTranslationHandling* fTranslation;
    const char* fSection;
};

/// The binder for one section, which is named by a literal.
[[nodiscard]] inline TFormTexts TranslateForm(const TTranslationHandling& translation, const char* section)
{
    return {translation, section};
}

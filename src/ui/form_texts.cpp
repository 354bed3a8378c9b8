#include "form_texts.h"

#include <QComboBox>
#include <QTabWidget>

QString TFormTexts::Text(TTextKey key) const
{
    if (const auto* message = std::get_if<Msg>(&key))
        return fTranslation->GetMSG(*message);
    if (const auto* hint = std::get_if<THint>(&key))
        return fTranslation->GetHint(hint->Number);
    return fTranslation->Text(fSection, std::get<const char*>(key));
}

void TFormTexts::BindItems(const std::vector<TTextKey>& keys, QComboBox* box) const
{
    for (int index = 0; index < std::ssize(keys); ++index) {
        if (index == box->count())
            box->addItem(Text(keys[index]));
        BindWith(keys[index], box, [box, index](const QString& text) { box->setItemText(index, text); });
    }
}

void TFormTexts::BindTab(TTextKey key, QTabWidget* tabs, QWidget* page) const
{
    if (tabs->indexOf(page) < 0)
        tabs->addTab(page, {});
    BindWith(key, page, [tabs, page](const QString& text) { tabs->setTabText(tabs->indexOf(page), text); });
}

void TFormTexts::BindWith(TTextKey key, QObject* context, std::function<void(const QString&)> apply) const
{
    const auto translate = [texts = *this, key, apply = std::move(apply)] { apply(texts.Text(key)); };
    translate();
    QObject::connect(fTranslation, &TTranslationHandling::LanguageChanged, context, translate);
}

#pragma once

#include "masks/mask_layout.h"
#include "masks/mask_texts.h"
#include "masks/masks.h"
#include "ui/form_texts.h"

class QComboBox;
class QGridLayout;
class TVURNumberBox;

/// Makes the controls of one mask, and carries values between them and a search. Lives on the UI thread.
class TMaskControls
{
public:
    /// Caption and control, twice.
    static constexpr int GridColumns = 4;

    TMaskControls(const TMaskServices& services, TSearchEntryType category, TMaskTexts texts)
        : fServices(services), fCategory(category), fTexts(std::move(texts))
    {
    }

    /// A control that shows its default, for the caller to put into a layout. Models have to follow their make.
    QWidget* NewControl(const TCriterion& criterion);

    /// Two criteria to a row, if wanted below the search's name.
    QWidget* NewGeneralGroup(const std::vector<TCriterion>& criteria, bool withName);
    QWidget* NewEquipmentGroup(const std::vector<TCriterion>& criteria);
    /// The grid of a group that begins with the free text and the radius.
    QGridLayout* NewMiscGrid(const TCriterion& textSearch);

    /// Puts the caption into that column and the control into the next `span` ones.
    QWidget* Place(QGridLayout* grid, const TCriterion& criterion, int row, int column, int span = 1);
    QWidget* Place(QGridLayout* grid, const char* caption, QWidget* control, int row, int column, int span) const;

    /// Fills the controls in the order in which they were made. What a list does not hold leaves its first entry.
    void Load(const TSearchEntry& search, TLoadedPower power) const;

    /// A fresh search with nothing but what the controls show.
    TSearchEntry Read() const;

    /// Gives the control the text that its form has for `name`.
    template <class TControl>
    TControl* Caption(const char* name, TControl* control) const
    {
        if (const char* key = fTexts.KeyOf(name))
            return Texts().BindText(key, control);
        const QString text = DesignText(name);
        if constexpr (requires { control->setText(text); })
            control->setText(text);
        else
            control->setTitle(text);
        return control;
    }

    /// The form's own section, for its caption and the hints.
    TFormTexts Texts() const;

private:
    struct TBinding
    {
        std::function<void(const TSearchEntry&)> Load;
        std::function<void(TSearchEntry&)> Read;
    };

    template <class TControl, class TValue, class TGet, class TSet>
    TControl* Bind(TControl* control, TValue TSearchEntry::*field, TGet get, TSet set);

    QGridLayout* NewGrid(const char* title) const;
    QWidget* NewControlOfKind(const TCriterion& criterion);
    QWidget* NewEdit(const TCriterion& criterion);
    QComboBox* NewChoice(const TCriterion& criterion);
    QWidget* NewMultiChoice(const TCriterion& criterion);
    QWidget* NewNumberBox(const TCriterion& criterion);
    QWidget* NewMonthPicker(const TCriterion& criterion);
    QStringList Items(const TCriterion& criterion) const;

    const TMaskServices fServices;
    const TSearchEntryType fCategory;
    const TMaskTexts fTexts;
    std::vector<TBinding> fBindings;
    QComboBox* fMake = nullptr;
    std::vector<TVURNumberBox*> fPowerBoxes;
};

#pragma once

#include "masks/mask_layout.h"
#include "masks/masks.h"

class QComboBox;

/// Makes the controls of one mask, and carries values between them and a search. Lives on the UI thread.
class TMaskControls
{
public:
    TMaskControls(const TMaskServices& services, TSearchEntryType category) : fServices(services), fCategory(category)
    {
    }

    /// A control that shows its default, for the caller to put into a layout. Models have to follow their make.
    QWidget* Create(const TCriterion& criterion);

    /// Fills the controls in the order in which they were made. What a list does not hold leaves its first entry.
    void Load(const TSearchEntry& search) const;

    /// A fresh search with nothing but what the controls show.
    TSearchEntry Read() const;

private:
    struct TBinding
    {
        std::function<void(const TSearchEntry&)> Load;
        std::function<void(TSearchEntry&)> Read;
    };

    template <class TControl, class TValue, class TGet, class TSet>
    TControl* Bind(TControl* control, TValue TSearchEntry::*field, TGet get, TSet set);

    QWidget* CreateControl(const TCriterion& criterion);
    QWidget* CreateEdit(const TCriterion& criterion);
    QComboBox* CreateChoice(const TCriterion& criterion);
    QWidget* CreateMultiChoice(const TCriterion& criterion);
    QWidget* CreateNumberBox(const TCriterion& criterion);
    QWidget* CreateMonthPicker(const TCriterion& criterion);
    QStringList Items(const TCriterion& criterion) const;

    const TMaskServices fServices;
    const TSearchEntryType fCategory;
    std::vector<TBinding> fBindings;
    QComboBox* fMake = nullptr;
};

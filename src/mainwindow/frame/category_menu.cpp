/*
 * Keeps the panels of the menu sorted by page kind and shows which page is open, selected or
 * marked. Clicks and calls from the program both go through Open, which changes the state, redraws
 * it with ShowState and then emits Opened. ShowState derives the look of each panel from fOpen,
 * its selected button and the marks, so it has to run after each change of these.
 */
#include "category_menu.h"

#include "mainwindow/frame/menu_button.h"

namespace {

constexpr int MenuWidth = 171;

QVBoxLayout* NewColumn(QWidget* parent, const QMargins& margins = {})
{
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(margins);
    layout->setSpacing(0);
    return layout;
}

} // namespace

// The place in the list is the button number: "camper" is number 6. Reordering the entries would
// lead the clicks to other categories.
std::vector<const char*> CategoryButtons()
{
    return {"pkw", "tumbril", "trucksmall", "truckbig", "trailer", "tractor", "camper", "bike"};
}

TCategoryMenu::TCategoryMenu(const TTranslationHandling& translation)
    : fTranslation(translation), fLayout(NewColumn(this))
{
    setMinimumWidth(MenuWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // Stays last, because panels are inserted before it, and keeps them together at the top.
    fLayout->addStretch();
}

void TCategoryMenu::AddPanel(const TMenuPanel& description)
{
    const TFormTexts texts(fTranslation, description.Section);
    const TPageKind kind = description.Kind;
    TPanel panel = {new QWidget, texts.BindText(description.Caption, new TMenuButton(description.Icon)), new QWidget};
    connect(panel.Header, &QAbstractButton::clicked, this, [this, kind] { Open(kind); });

    QVBoxLayout* group = NewColumn(panel.Group, {0, 2, 0, 6});
    for (const char* caption : description.Buttons) {
        TMenuButton* button = texts.BindText(caption, new TMenuButton);
        const int index = static_cast<int>(panel.Buttons.size());
        connect(button, &QAbstractButton::clicked, this, [this, kind, index] { Open(kind, index); });
        group->addWidget(button);
        panel.Buttons << button;
    }

    QVBoxLayout* whole = NewColumn(panel.Whole, {0, 0, 0, 2});
    whole->addWidget(panel.Header);
    whole->addWidget(panel.Group);

    // The map receives a copy, so the buttons must be complete by now. Each kind may be added only
    // once, since emplace leaves an existing entry as it is.
    const auto position = fPanels.emplace(kind, panel).first;
    // The map is sorted by kind, so the place in it is also the place in the layout: with kinds 0
    // and 5 present, kind 3 goes to index 1, whatever the order of the calls.
    fLayout->insertWidget(static_cast<int>(std::distance(fPanels.begin(), position)), panel.Whole);
    panel.Whole->setVisible(description.IsVisible);

    // The new panel may stand between older ones, so the whole tab chain is laid again, from each
    // header through its buttons to the next header.
    QWidget* previous = this;
    for (const auto& [other, each] : fPanels) {
        for (TMenuButton* button : QList{each.Header} + each.Buttons)
            setTabOrder(std::exchange(previous, button), button);
    }
    ShowState();
}

void TCategoryMenu::SetPanelVisible(TPageKind kind, bool isVisible)
{
    fPanels.at(kind).Whole->setVisible(isVisible);
    if (!isVisible && kind == fOpen)
        Open(pgStart);
}

void TCategoryMenu::Open(TPageKind kind, std::optional<int> button)
{
    // The kind must have been added before, and its panel needs at least one button, as a click on
    // the header also uses Selected as an index. The signal comes last, so receivers find the menu
    // in its new state; it is sent even if the page was already open.
    TPanel& panel = fPanels.at(kind);
    fOpen = kind;
    panel.Selected = button.value_or(panel.Selected);
    panel.Buttons.at(panel.Selected)->SetMarked(false);
    ShowState();
    emit Opened(kind, panel.Selected);
}

void TCategoryMenu::Mark(TPageKind kind, int button)
{
    const TPanel& panel = fPanels.at(kind);
    if ((kind == fOpen && button == panel.Selected) || panel.Buttons.at(button)->IsMarked())
        return;
    panel.Buttons.at(button)->SetMarked(true);
    ShowState();
}

void TCategoryMenu::ShowState()
{
    for (const auto& [kind, panel] : fPanels) {
        const bool isOpen = kind == fOpen;
        panel.Group->setVisible(isOpen);
        panel.Header->SetCurrent(isOpen);
        // A closed panel hides its buttons, so its header carries the mark for them. Once it is
        // open, the buttons show their own marks.
        panel.Header->SetMarked(!isOpen && std::ranges::any_of(panel.Buttons, &TMenuButton::IsMarked));
        for (TMenuButton* button : panel.Buttons)
            button->SetCurrent(button == panel.Buttons[panel.Selected]);
    }
}

/*
 * Lays out labelled controls in a grid and moves texts between its line edits and the members of a
 * data object. Controls are placed in the order they are added, with `fCells` counting the cells
 * taken so far. `Fill` and `Apply` then go over the pairs that `AddField` has recorded.
 */
#pragma once

#include "ui/form_texts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

/// A group of an edit page: labelled controls in columns, of which the one-line ones edit the texts of a `TData`.
template <class TData>
class TFieldGroup final : public QGroupBox
{
public:
    // Each column is two grid columns, an even one for the label and an odd one for the control,
    // and only the odd ones stretch.
    TFieldGroup(const TFormTexts& texts, const char* title, int columns = 2)
        : fTexts(texts), fGrid(new QGridLayout(this)), fColumns(columns)
    {
        texts.BindText(title, this);
        fGrid->setHorizontalSpacing(10);
        for (int column = 0; column < columns; ++column)
            fGrid->setColumnStretch(2 * column + 1, 1);
    }

    /// The control is named after `key`, the key of its label. A wide one takes the rest of its row.
    void Add(const char* key, QWidget* control, bool isWide = false)
    {
        control->setObjectName(key);
        auto* label = fTexts.BindText(key, new QLabel);
        label->setBuddy(control);
        // Copied once, so a control has to be enabled or disabled before it is added.
        label->setEnabled(control->isEnabled());
        const bool isTall = control->inherits("QAbstractScrollArea");
        // The label goes first, because `AddUnlabelled` moves on to the next cell.
        fGrid->addWidget(label, Row(), 2 * Column(), isTall ? Qt::AlignTop : Qt::Alignment());
        AddUnlabelled(control, isWide);
    }

    void AddUnlabelled(QWidget* control, bool isWide = false)
    {
        // In a group of two columns, a wide control at column 0 has a span of 2 and covers 3 grid
        // columns, including the second label's place. At column 1 its span is 1.
        const int span = isWide ? fColumns - Column() : 1;
        fGrid->addWidget(control, Row(), 2 * Column() + 1, 1, 2 * span - 1);
        fCells += span;
    }

    void AddField(const char* key, QString TData::*field, bool isEnabled = true, bool isWide = false)
    {
        auto* edit = new QLineEdit;
        edit->setEnabled(isEnabled);
        Add(key, edit, isWide);
        fFields.emplace_back(edit, field);
    }

    void Fill(const TData& values)
    {
        for (const auto& [edit, field] : fFields) {
            edit->setText(values.*field);
            // Shows the start of a text that is longer than its edit.
            edit->setCursorPosition(0);
        }
    }

    void Apply(TData& values) const
    {
        for (const auto& [edit, field] : fFields)
            values.*field = edit->text();
    }

private:
    int Row() const { return fCells / fColumns; }
    int Column() const { return fCells % fColumns; }

    const TFormTexts fTexts;
    QGridLayout* fGrid;
    const int fColumns;
    int fCells = 0;
    std::vector<std::pair<QLineEdit*, QString TData::*>> fFields;
};

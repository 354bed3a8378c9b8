#pragma once

#include "settings/properties.h"
#include "ui/form_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

class QGridLayout;
class QLabel;
class QPushButton;

/// One page of the settings dialog: a column of fields, each tied to its setting. A field's key is both its caption in
/// section [frmproperties] and the object name of its control.
class TSettingsPage final : public QWidget
{
    Q_OBJECT

public:
    using TStore = std::function<void(TProperties&)>;

    TSettingsPage(const TFormTexts& texts, TProperties shown);

    const TFormTexts& Texts() const { return fTexts; }
    /// The settings as they were when the dialog opened.
    const TProperties& Shown() const { return fShown; }

    void AddHeading(const char* key);
    /// A remark across the page, or below the last field.
    void AddNote(const char* key);
    void AddFieldNote(const char* key);
    /// Anything else, across the page.
    void AddWidget(QWidget* widget);

    QCheckBox* AddSwitch(const char* key, bool TProperties::*setting);
    /// Blanks around the text are dropped, except from a password.
    QLineEdit* AddText(const char* key, QString TProperties::*setting, QLineEdit* edit = new QLineEdit);
    QWidget* AddNumber(const char* key, int TProperties::*setting, int min, int max);
    QWidget* AddDegrees(const char* key, double TProperties::*setting, double limit);

    /// The setting is the number of the chosen item.
    template <class TValue>
    QComboBox* AddChoice(const char* key, TValue TProperties::*setting, const std::vector<TTextKey>& items)
    {
        QComboBox* box = NewChoice(items, fShown.*setting);
        AddField(key, box, [=](TProperties& to) { to.*setting = static_cast<TValue>(box->currentIndex()); });
        return box;
    }
    QComboBox* NewChoice(const std::vector<TTextKey>& items, int chosen) const;

    void AddField(const char* key, QWidget* control, TStore store);
    /// A button beside the last field.
    QPushButton* AddButton(const char* key);
    /// Ties a control that has its place already. Without a control, `store` always runs.
    void Tie(QWidget* control, TStore store);

    /// Enables fields, with their captions, only while the box is in that state.
    void EnableWith(QCheckBox* box, const QList<QWidget*>& controls, bool whenChecked = true);
    /// The same for one item of a choice.
    void EnableWith(QComboBox* box, int item, const QList<QWidget*>& controls);

    /// Stores only what the dealer has changed, so that nothing is undone that the program has set meanwhile.
    void StoreChanges(TProperties& settings) const;
    /// From now on, the controls count as unchanged.
    void MarkStored();

    /// Shows the text below a control.
    void ShowFault(QWidget* control, const QString& text);
    void ClearFault();

signals:
    void Entered();

protected:
    void showEvent(QShowEvent*) override { emit Entered(); }

private:
    struct TTie
    {
        QWidget* Control;
        QVariant Stored;
        TStore Store;
    };

    int NewRow();
    QLabel* NewNote(const char* key) const;
    void SetEnabled(const QList<QWidget*>& controls, bool isEnabled);

    const TFormTexts fTexts;
    const TProperties fShown;
    QGridLayout* const fGrid;
    QLabel* const fFault;
    int fRow = 0;
    std::vector<TTie> fTies;
};

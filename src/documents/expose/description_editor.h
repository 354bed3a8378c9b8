#pragma once

#include "ui/form_texts.h"

#include <QWidget>

class QSpinBox;
class QTextEdit;
class QToolBar;

/// The rich-text editor of the exposé's description, with its tool bar. Lives on the UI thread.
class TDescriptionEditor final : public QWidget
{
    Q_OBJECT

public:
    TDescriptionEditor(const TFormTexts& texts, const QString& plainText, QWidget* parent = nullptr);

    QString Html() const;

private:
    void AddClipboardTools();
    void AddFontTools();
    void AddParagraphTools();
    QAction* AddTool(const char* key, const QIcon& icon);
    /// `isOn` tells the button's state from the text at the cursor.
    QAction* AddSwitch(const char* key, const QIcon& icon, std::function<bool()> isOn, std::function<void(bool)> set);

    void ChooseColor(int index);
    void SetBullets(bool hasBullets);
    void ShowFormat();

    const TFormTexts fTexts;
    QToolBar* fTools;
    QTextEdit* fText;
    QSpinBox* fSize;
    QComboBox* fColor;
    std::vector<std::pair<QAction*, std::function<bool()>>> fSwitches;
};

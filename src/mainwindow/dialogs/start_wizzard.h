#pragma once

#include "ui/form_texts.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QStackedLayout;
class QVBoxLayout;
struct TWindowParts;

/// The picture guide from a saved search to the first vehicle. However it is closed, it stores whether it is to come
/// again, and then deletes itself.
class TStartWizzard final : public QDialog
{
    Q_OBJECT

public:
    explicit TStartWizzard(const TWindowParts& parts);

    void done(int result) override;

private:
    struct TButton
    {
        const char* Caption;
        /// Else it closes the wizard.
        bool GoesOn;
    };

    void AddIntroduction();
    void AddSteps();
    QVBoxLayout* AddPage(const std::vector<TButton>& buttons);
    QLabel* NewText(const char* key) const;
    QLabel* NewPicture(const char* name) const;
    QLayout* NewRow(QLabel* left, const char* text) const;

    const TWindowParts& fParts;
    const TFormTexts fTexts;
    QStackedLayout* const fPages;
    QCheckBox* const fShowOnStart;
};

/// Shows the wizard during the start-up, while the settings ask for it.
void AddWizzardStage(const TWindowParts& parts);

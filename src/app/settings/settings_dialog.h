#pragma once

#include "app/settings/settings_parts.h"
#include "ui/form_texts.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QStackedWidget;
class TSettingsPage;

/// The settings dialog. Nothing is stored before "Speichern"; the program then follows the settings' `Changed`, and
/// its data module reloads them when the dialog closes.
class TfrProperties final : public QDialog
{
    Q_OBJECT

public:
    /// Opens without blocking, on the page with that field if one is named, and deletes itself once closed. While the
    /// parent has one open already, that comes to the front.
    static void Show(QWidget* parent, const TSettingsParts& parts, const char* field = nullptr);

    /// Stays open when a field is refused or saving fails.
    void accept() override;
    /// Once the dialog is closed, saved or not, the running program applies the settings anew.
    void done(int result) override;

private:
    TfrProperties(QWidget* parent, const TSettingsParts& parts);

    void AddPages();
    void ShowField(const char* field, const QString& fault = {});

    const TSettingsParts fParts;
    const TFormTexts fTexts;
    QListWidget* const fMenu;
    QStackedWidget* const fStack;
    QLabel* const fFault;
    QList<TSettingsPage*> fPages;
};

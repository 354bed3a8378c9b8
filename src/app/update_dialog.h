#pragma once

#include "net/update_handler.h"
#include "ui/form_texts.h"

#include <QDialog>

class IDesktop;

/// Offers a newer version: its change log and its download open in the browser. It deletes itself when it closes.
class TFormUpdate final : public QDialog
{
    Q_OBJECT

public:
    TFormUpdate(const TTranslationHandling& translation, IDesktop& desktop, const TUpdateInfo& update, QWidget* parent);

    /// For how many days the dealer chose to ignore the update; 0 when they did not.
    int IgnoreDays() const { return fIgnoreDays; }

private:
    QLayout* NewIgnoreRow();
    bool Open(const QString& address);

    const TFormTexts fTexts;
    IDesktop& fDesktop;
    int fIgnoreDays = 0;
};

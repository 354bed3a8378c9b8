#pragma once

#include "ui/form_texts.h"

#include <QDialog>

class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QPushButton;

/// The frame that the welcome and the login share: the product's logo over a form, a line for what is wrong, and
/// buttons to go on or quit. It deletes itself when it closes.
class TStartDialog : public QDialog
{
    Q_OBJECT

protected:
    TStartDialog(const TTranslationHandling& translation, QWidget* parent);

    /// Adds a labelled control to the form.
    void AddRow(QLabel* label, QWidget* control);

    /// Shows what is wrong; an empty text takes it away.
    void SetError(const QString& text);

    /// Called for the button that goes on, and for Enter.
    virtual void Submit() = 0;

    QFormLayout* Form() const { return fForm; }
    QDialogButtonBox* Buttons() const { return fButtons; }
    QPushButton* SubmitButton() const { return fSubmit; }

private:
    QFormLayout* fForm;
    QLabel* fError;
    QDialogButtonBox* fButtons;
    QPushButton* fSubmit;
};

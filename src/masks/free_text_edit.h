#pragma once

#include "masks/masks.h"

#include <QLineEdit>

/// The free text of a search: a typed term, or rules from the rule editor, for which it shows a placeholder.
/// Lives on the UI thread.
class TFreeTextEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TFreeTextEdit(const TMaskServices& services, QWidget* parent = nullptr);

    QString Value() const { return isReadOnly() ? fRules : text(); }
    void SetValue(const QString& textSearch);

signals:
    /// The dealer went on to another control, and the click that led there is over. A switch to another window
    /// is no leaving.
    void Left();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EditAdvancedFreeText();
    void DropBraces();
    void AnnounceLeaving();

    const TMaskServices fServices;
    QString fRules;
};

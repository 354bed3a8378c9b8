#pragma once

#include "base/result.h"
#include "masks/masks.h"
#include "ui/file_edit.h"
#include "ui/form_texts.h"

#include <QDialog>

class QStackedLayout;

/// What export and import share: a page on which searches are ticked, then one with the outcome. There is no way back.
/// Lives on the UI thread.
class TTransferDialog : public QDialog
{
    Q_OBJECT

protected:
    TTransferDialog(QWidget* parent, const TMaskServices& services, const TFormTexts& texts);

    /// Turns to a new page with a heading, and answers its forward button.
    QPushButton* ShowPage(TTextKey heading, QWidget* content, TTextKey forward);

    /// Turns to the list; `onChosen` gets the ticked searches, of which there is at least one.
    void ShowSelection(const TSearchEntries& searches, std::function<void(const TSearchEntries&)> onChosen);

    void ShowProgress(const QString& text);
    void ShowOutcome(const QString& text, bool isSuccess);
    void ShowFailure(Msg message, const TError& error);

    TFileRequest FileRequest(const QString& saveSuffix = {}) const;

    const TMaskServices fServices;
    const TFormTexts fTexts;

private:
    /// `forward` may be null.
    void TurnTo(QLayout* content, QPushButton* forward, bool canAbort);

    QStackedLayout* const fPages;
};

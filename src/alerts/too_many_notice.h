#pragma once

#include "alerts/vehicle_removal.h"

#include <QPointer>

class TTaskDialog;

/// Tells the dealer that the live lists are full, and offers to make room. Lives on the UI thread.
class TTooManyNotice final : public QObject
{
    Q_OBJECT

public:
    TTooManyNotice(const TTranslationHandling& translation, const TMainLists& lists, TVehicleRemoval& removal);
    ~TTooManyNotice() override;

    /// Returns at once. An answer that the dealer asked to have remembered is carried out in place of the question.
    void ShowTooMany();
    void Close();

signals:
    /// The dealer wants to choose what to delete.
    void AdvancedDeleteRequested();

private:
    void Delete(TAgeRange ages);

    const TTranslationHandling& fTranslation;
    const TMainLists& fLists;
    TVehicleRemoval& fRemoval;

    QPointer<TTaskDialog> fDialog;
    bool fRemembers = false;
    std::optional<TAgeRange> fTooManySessionAnswer;
};

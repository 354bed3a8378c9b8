#pragma once

#include "base/result.h"
#include "model/data_entry.h"
#include "ui/form_texts.h"

#include <QDialog>

class QCheckBox;
class QDateTimeEdit;
class QPlainTextEdit;

/// What the dealer has noted on a parked vehicle.
struct TOfferNotes
{
    QStringList Comments;
    int CommentFlags = 0;
    TCommentReminder CommentReminder;

    static TOfferNotes Of(const TDataEntry& offer)
    {
        return {offer.Comments, offer.CommentFlags, offer.CommentReminder};
    }
    void WriteTo(TDataEntry& offer) const
    {
        offer.Comments = Comments;
        offer.CommentFlags = CommentFlags;
        offer.CommentReminder = CommentReminder;
    }

    bool operator==(const TOfferNotes&) const = default;
};

/// Edits the comment, the three marks and the reminder of a parked vehicle. It deletes itself when it closes.
/// Lives on the UI thread.
class TEComment final : public QDialog
{
    Q_OBJECT

public:
    using TStore = std::function<TStatus(const TOfferNotes&)>;

    /// "Ok" calls `store`. When that fails the dialog says so and stays, so that nothing typed is lost.
    static TEComment* ShowComment(const TTranslationHandling& translation, const TOfferNotes& notes,
                                  const QDateTime& now, TStore store, QWidget* parent);

    void accept() override;

private:
    TEComment(const TTranslationHandling& translation, const TOfferNotes& notes, const QDateTime& now, TStore store,
              QWidget* parent);

    QLayout* NewFlagRow();
    QLayout* NewReminderRow(const TCommentReminder& reminder, const QDateTime& now);

    const TFormTexts fTexts;
    const TStore fStore;
    int fCommentFlags;
    QPlainTextEdit* const fComment;
    QCheckBox* const fEnableReminder;
    QDateTimeEdit* const fReminderDate;
    QDateTimeEdit* const fReminderTime;
};

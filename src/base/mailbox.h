#pragma once

#include "base/hand_over.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

/// Runs calls that any thread posts on the thread that this object lives on, in the order in which they were posted.
/// Calls still waiting when it is destroyed are dropped.
///
/// Unlike a queued call, each call is built in full before it is posted, so that the hand-over can be marked for the
/// thread sanitizer, which cannot see Qt's event queue.
class TMailbox : public QObject
{
public:
    TMailbox() = default;
    ~TMailbox() override;

    TMailbox(const TMailbox&) = delete;
    TMailbox& operator=(const TMailbox&) = delete;

    /// `call` owns all it needs; it is destroyed on this object's thread.
    template <class TCall>
    void Post(TCall call)
    {
        // Qt owns the letter once it is posted.
        QEvent* const letter = new TLetterOf<TCall>(std::move(call));
        MarkHandOver(this);
        QCoreApplication::postEvent(this, letter);
    }

protected:
    bool event(QEvent* event) override;

private:
    class TLetter : public QEvent
    {
    public:
        TLetter();
        virtual void Open() = 0;
    };

    template <class TCall>
    class TLetterOf final : public TLetter
    {
    public:
        explicit TLetterOf(TCall call) : fCall(std::move(call)) {}
        void Open() override { fCall(); }

    private:
        TCall fCall;
    };

    static QEvent::Type LetterType();
};

#include "mailbox.h"

TMailbox::~TMailbox()
{
    // The letters that wait are deleted after this, by QObject.
    MarkTakeOver(this);
}

bool TMailbox::event(QEvent* event)
{
    // Before the event is read: it was built on the thread that posted it.
    MarkTakeOver(this);
    if (event->type() != LetterType())
        return QObject::event(event);
    static_cast<TLetter*>(event)->Open();
    return true;
}

TMailbox::TLetter::TLetter() : QEvent(LetterType()) {}

QEvent::Type TMailbox::LetterType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

#include "next_answer.h"

#include "base/mailbox.h"

void TBeforeTheNextAnswer::Arm(std::function<void()> action)
{
    fAction = std::move(action);
    QCoreApplication::instance()->installEventFilter(this);
}

bool TBeforeTheNextAnswer::eventFilter(QObject* watched, QEvent* event)
{
    // Workers hand their answers over as letters to a mailbox.
    if (fAction && event->type() >= QEvent::User && dynamic_cast<TMailbox*>(watched)) {
        fHasFired = true;
        std::exchange(fAction, {})();
    }
    return false;
}

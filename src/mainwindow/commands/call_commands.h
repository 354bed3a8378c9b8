#pragma once

#include "resultlist/list_row.h"

#include <QObject>

struct TCommandTarget;
struct TWindowParts;

/// "Anrufen" with the rows' telephone buttons, and the ways to a number that an offer lacks. Lives on the UI thread.
class TCallCommands final : public QObject
{
    Q_OBJECT

public:
    explicit TCallCommands(const TWindowParts& parts);

private:
    /// A call whose number the page in the pane has yet to report.
    struct TWaitForCall
    {
        QString IntID;
        std::chrono::milliseconds TimeStamp;
    };

    void TelephoneClick(const TCommandTarget& target);
    void NumberLoaded(const TRowHandle& row);

    const TWindowParts& fParts;
    std::optional<TWaitForCall> fWaitForCall;
};

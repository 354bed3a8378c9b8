#pragma once

#include "exchange.h"

#include <QDeadlineTimer>

#include <optional>
#include <vector>

/// What a test wants to happen to some requests in place of the normal answer.
struct TScript
{
    enum class TAction { Answer, Stall, CutOff };

    /// Applies to the requests whose target contains this text.
    QString Match;
    /// How many more of them; 0 is all.
    int Times = 0;
    /// Until when it applies; by default for ever.
    QDeadlineTimer Until = QDeadlineTimer::Forever;
    TAction Action = TAction::Answer;
    TAnswer Answer;
};

/// The scripts that tests have set, oldest first. The site's lock guards it.
class TScripts
{
public:
    /// Takes the order of the control "script". False when it names no known action.
    bool Add(const QJsonObject& order);
    void Clear() { fScripts.clear(); }

    /// The oldest script that applies to the request, which uses up one of its times.
    std::optional<TScript> Take(const TRequest& request);

private:
    std::vector<TScript> fScripts;
};

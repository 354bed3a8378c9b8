#pragma once

#include <QObject>

#include <functional>

struct TCommandTarget;
struct TWindowParts;

/// Offers the cars that were missed while the program was off: by a question before the feed starts, and by a button
/// of the live lists. Lives on the UI thread.
class TMissedVehicles final : public QObject
{
    Q_OBJECT

public:
    explicit TMissedVehicles(const TWindowParts& parts);

private:
    void AskLoadingPastData(const std::function<void()>& done);
    void Reload(const TCommandTarget& target);
    void Load(const std::function<void()>& done);

    const TWindowParts& fParts;
    int fLastKey = 0;
};

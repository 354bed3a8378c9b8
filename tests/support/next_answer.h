#pragma once

#include <QObject>

#include <functional>

/// Does something on the UI thread once, just before the next answer of any worker arrives there: what it does comes
/// before that answer is taken. Lives on the UI thread.
class TBeforeTheNextAnswer final : public QObject
{
public:
    /// From now on.
    void Arm(std::function<void()> action);
    bool HasFired() const { return fHasFired; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> fAction;
    bool fHasFired = false;
};

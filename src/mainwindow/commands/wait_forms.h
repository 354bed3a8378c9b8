#pragma once

#include <chrono>
#include <functional>

class QString;
struct TWindowParts;

/// Shows the please-wait window over the main window and, once it has been painted, lets `shown` pass, then runs
/// `then` and closes it. Both happen in the event loop, which goes on meanwhile. For the UI thread.
void ShowWaitForm(const TWindowParts& parts, const QString& text, bool withProgress, std::chrono::milliseconds shown,
                  std::function<void()> then = {});

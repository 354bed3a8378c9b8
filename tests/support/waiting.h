#pragma once

#include <chrono>
#include <functional>

/// Runs the event loop until the condition holds. The limit only ends a test that has failed; it measures nothing.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition,
                             std::chrono::seconds limit = std::chrono::seconds(60));

/// Delivers the events that are already waiting.
void DeliverPendingEvents();

#pragma once
// Runs the event loop until a condition holds, for at most a bounded time.
#include <QDeadlineTimer>
#include <QTest>
#include <functional>

inline bool waitUntil(const std::function<bool()>& condition, int limitMs = 15000) {
  QDeadlineTimer deadline(limitMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(5);
  }
  return true;
}

// Lets the event loop run for a while, for checks that something does not happen again.
inline void runEventsFor(int ms) { QTest::qWait(ms); }

#pragma once
// Permission bits do not stop root, and the tests often run as root. A test whose point is a
// read-only file or folder starts with AK_RUN_AS_UNPRIVILEGED_USER(): run as root, it runs itself
// again in a new process of its own test program as the user nobody (setpriv, from util-linux)
// and takes that run's outcome; run as anyone else, the body simply runs here.
#include <gtest/gtest.h>

#include <QString>

namespace Unprivileged {

enum class Where {
  Here,          // this process is not root: run the body
  RanElsewhere,  // the body ran as nobody; its outcome is recorded as this test's
  Unavailable,   // no way to run as nobody: skip, for the reason given
};
Where runCurrentTest(QString* reason);

}  // namespace Unprivileged

#define AK_RUN_AS_UNPRIVILEGED_USER()                                           \
  do {                                                                          \
    QString ak_reason_;                                                         \
    const auto ak_where_ = Unprivileged::runCurrentTest(&ak_reason_);           \
    if (ak_where_ == Unprivileged::Where::RanElsewhere) return;                 \
    if (ak_where_ == Unprivileged::Where::Unavailable)                          \
      GTEST_SKIP() << "needs an unprivileged user: " << qPrintable(ak_reason_); \
  } while (false)

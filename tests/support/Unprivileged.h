#pragma once
// Permission bits do not stop root, and the tests often run as root. A test whose point is a
// read-only file or folder starts with AK_RUN_AS_UNPRIVILEGED_USER(): run as root, it runs itself
// again as the user nobody (setpriv, from util-linux) and takes that run's outcome; run as anyone
// else, the body simply runs here. The build tree may lie where nobody cannot go (a checkout in
// root's home), so the run as nobody is of a copy: the test program, the Resources folder it reads
// and the other programs of the build the test starts, named as the macro's arguments and reached
// in the body through Unprivileged::program().
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace Unprivileged {

enum class Where {
  Here,          // this process is not root: run the body
  RanElsewhere,  // the body ran as nobody; its outcome is recorded as this test's
  Unavailable,   // no way to run as nobody: skip, for the reason given
};
Where runCurrentTest(QString* reason, const QStringList& programs = {});

// The path at which this run reaches a program of the build: its copy in a run as nobody, else
// the path given.
QString program(const QString& builtPath);

}  // namespace Unprivileged

#define AK_RUN_AS_UNPRIVILEGED_USER(...)                                             \
  do {                                                                               \
    QString ak_reason_;                                                              \
    const auto ak_where_ = Unprivileged::runCurrentTest(&ak_reason_, {__VA_ARGS__}); \
    if (ak_where_ == Unprivileged::Where::RanElsewhere) return;                      \
    if (ak_where_ == Unprivileged::Where::Unavailable)                               \
      GTEST_SKIP() << "needs an unprivileged user: " << qPrintable(ak_reason_);      \
  } while (false)

#pragma once
// The base of every end-to-end test: a display of its own for each test, started before the test
// runs; without the tools the run needs, the test says which are missing and skips (a failure
// under CI).
#include <gtest/gtest.h>

#include "tests/e2e/XSession.h"

class XSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = XSession::missingTools();
    if (!missing.isEmpty()) GTEST_SKIP() << "end-to-end run skipped: " << qPrintable(missing);
    QString error;
    ASSERT_TRUE(x.startDisplay(&error)) << qPrintable(error);
  }

  XSession x;
};

#pragma once
// Under CI (CI=true) a skipped test is a failed one: a green run there has run every test. The
// listener turns each skip into a failure that names the reason for it.
#include <gtest/gtest.h>

class SkipsFailUnderCi : public ::testing::EmptyTestEventListener {
 public:
  // Whether this run is CI's, by the CI variable that CI services set.
  static bool underCi();
  // Appends the listener when this run is CI's; call after InitGoogleTest.
  static void installWhenUnderCi();

  void OnTestEnd(const ::testing::TestInfo& test) override;
};

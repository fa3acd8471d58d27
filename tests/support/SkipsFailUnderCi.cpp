#include "tests/support/SkipsFailUnderCi.h"

#include <QByteArray>
#include <QtGlobal>
#include <string>

bool SkipsFailUnderCi::underCi() {
  const QByteArray ci = qgetenv("CI").trimmed().toLower();
  return ci == "true" || ci == "1";
}

void SkipsFailUnderCi::installWhenUnderCi() {
  if (underCi()) ::testing::UnitTest::GetInstance()->listeners().Append(new SkipsFailUnderCi);
}

// Listeners hear a test's end last to first, so this one, appended after the printer, adds its
// failure before the printer reports the outcome: the test is reported failed, not skipped.
void SkipsFailUnderCi::OnTestEnd(const ::testing::TestInfo& test) {
  const ::testing::TestResult& result = *test.result();
  if (!result.Skipped()) return;
  std::string reasons;
  for (int i = 0; i < result.total_part_count(); ++i) {
    const ::testing::TestPartResult& part = result.GetTestPartResult(i);
    if (part.skipped() && part.message()[0] != '\0')
      reasons += std::string("\n  ") + part.message();
  }
  ADD_FAILURE() << "skipped under CI=true, where every test must run:"
                << (reasons.empty() ? std::string("\n  (no reason given)") : reasons);
}

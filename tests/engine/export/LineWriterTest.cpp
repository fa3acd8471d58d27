// The line writer against the conversion of the whole text, with ligature rows of our own: rows
// of Latin letters, which the writer meets in left-to-right runs and in right-to-left ones, in
// both letter orders and under every digit conversion.
#include <gtest/gtest.h>

#include "tests/engine/EngineTestSupport.h"

namespace {

using KeyCodeSystemModule::StoredLists;

void setUpTables(const StoredLists& lists) {
  ScrambleModule::SetKeyPiecesFromBuild();
  KeyCodeSystemModule::SetupArabicCodeDicts(KeyCodeSystemModule::Tables(), lists, false);
}

TEST(LineWriter, RowsOfAnyLettersWriteWhatTheWholeTextGives) {
  StoredLists lists = StoredLists::builtIn();
  // (i, f) -> Z, (q, u) -> W, (5, 7) -> ¾: logical order, first parts then second parts.
  lists.LigatureTexts = EngineTest::stored(U"Z\rW\r\u00BE");
  lists.LigatureFirstParts = EngineTest::stored(U"i\rq\r5");
  lists.LigatureSecondParts = EngineTest::stored(U"f\ru\r7");
  setUpTables(lists);
  ASSERT_TRUE(KeyCodeSystemModule::Tables().LigaturesServeLineWriter);
  const QStringList lines = {
      QStringLiteral("if qu fi uq"),
      QStringLiteral("\u0628\u0628 if \u0628\u0628 qu"),
      QStringLiteral("\u0628if\u0628 \u0628fi\u0628"),
      QStringLiteral("\u0628\u0628 57 75 \u0628"),
      QStringLiteral("\u200Fif\u200F fi"),
      QStringLiteral("(if) [fi] \u0628(qu)\u0628"),
      QStringLiteral("i\u0301f q\u0301u"),
  };
  bool ligated = false;
  for (const int code : {1, 2, 11, 21}) {
    for (const int numbers : {0, 1, 2}) {
      for (const QString& line : lines) {
        const QString written = ExportModule::ConvertForExport(line, code, numbers, u"\r");
        EXPECT_EQ(written,
                  QString::fromStdU32String(ExportModule::ConvertForExport(
                      KeyCodeSystemModule::Tables(), line.toStdU32String(), code, numbers, U"\r")))
            << line.toStdString() << " code " << code << " digits " << numbers;
        ligated = ligated || written.contains(u'Z');
      }
    }
  }
  EXPECT_TRUE(ligated);
  setUpTables(StoredLists::builtIn());
}

}  // namespace

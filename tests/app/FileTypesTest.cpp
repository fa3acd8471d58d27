/*
 * Checks the two file types the program knows, its own document type and the text formats it
 * imports, by name, extensions, type and creator codes and open-dialog filter.
 */
#include <gtest/gtest.h>

#include "core/FileTypes.h"

namespace {

TEST(FileTypes, DocumentAndImportTypes) {
  const FileTypes::FileType& document = FileTypes::arabickalvodocument();
  EXPECT_EQ(document.name, "Arabic Kalvo Document");
  EXPECT_EQ(document.extensions, QStringList{"qvdf"});
  EXPECT_EQ(document.macType, "QVdc");
  EXPECT_EQ(document.macCreator, "TWqv");
  EXPECT_TRUE(document.dialogFilter().startsWith("Arabic Kalvo Document (*.qvdf"));

  const FileTypes::FileType& text = FileTypes::Text_Format_Documents();
  EXPECT_EQ(text.name, "Text Documents");
  EXPECT_EQ(text.extensions, (QStringList{"doc", "docx", "txt", "text", "rtf", "csv"}));
  EXPECT_EQ(text.macType, "????");
  EXPECT_EQ(text.macCreator, "????");
  // The trailing space after every pattern but the last shows that the filter joins patterns with
  // single spaces, with csv last.
  for (const char* pattern : {"*.doc ", "*.docx ", "*.txt ", "*.text ", "*.rtf ", "*.csv"})
    EXPECT_TRUE(text.dialogFilter().contains(pattern)) << pattern;
}

}  // namespace

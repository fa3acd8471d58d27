#include <gtest/gtest.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/CodePageDecoder.h"
#include "platform/DocxTextReader.h"
#include "platform/LinuxDocumentTextReader.h"
#include "platform/PlainTextDecoder.h"
#include "platform/RtfTextReader.h"

using DocumentText::ReadError;
using DocumentText::ReadResult;

namespace {

// The text every good fixture holds (tools/make-import-fixtures.py writes them).
const QString kFixtureText = QStringLiteral(
    "هذا نص عربي قصير مع كلمات Arabic Kalvo\tورقم 2026 في السطر الأول\n"
    "السطر الثاني فيه 123 و 4567 مع Latin words وعلامة تبويب\tهنا\n"
    "والسطر الثالث ينتهي بكلمة end\n");

QString fixture(const char* name) { return QStringLiteral(AK_IMPORT_FIXTURES "/") + name; }

QByteArray fixtureBytes(const char* name) {
  QFile file(fixture(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// A ZIP archive of one uncompressed entry.
QByteArray storedZip(const QByteArray& name, const QByteArray& data) {
  QByteArray zip, directory;
  auto u16 = [](QByteArray& b, quint32 v) {
    b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
  };
  auto u32 = [&](QByteArray& b, quint32 v) {
    u16(b, v & 0xFFFF);
    u16(b, v >> 16);
  };
  const quint32 crc = static_cast<quint32>(
      crc32(0, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size())));
  auto fields = [&](QByteArray& b) {
    for (quint32 v : {20u, 0u, 0u, 0u, 0u}) u16(b, v);  // version, flags, stored, time, date
    u32(b, crc);
    u32(b, data.size());
    u32(b, data.size());
    u16(b, name.size());
    u16(b, 0);
  };
  u32(zip, 0x04034b50);
  fields(zip);
  zip.append(name).append(data);
  u32(directory, 0x02014b50);
  u16(directory, 20);
  fields(directory);
  for (quint32 v : {0u, 0u, 0u}) u16(directory, v);  // comment, disk, internal attributes
  u32(directory, 0);                                 // external attributes
  u32(directory, 0);                                 // local header offset
  directory.append(name);
  const quint32 directoryOffset = zip.size();
  zip.append(directory);
  for (quint32 v : {0x4b50u, 0x0605u, 0u, 0u, 1u, 1u}) u16(zip, v);
  u32(zip, directory.size());
  u32(zip, directoryOffset);
  u16(zip, 0);
  return zip;
}

ReadResult readFixture(const char* name) {
  return DocumentText::LinuxDocumentTextReader().read(fixture(name));
}

TEST(DocumentTextReader, EveryFormatGivesTheSameText) {
  for (const char* name :
       {"text-utf8.txt", "text-utf8-bom.txt", "text-utf16le-bom.txt", "text-cp1256.csv",
        "text-unicode.rtf", "text-cp1256.rtf", "text.docx", "text-stored.docx", "text.doc"}) {
    const ReadResult result = readFixture(name);
    EXPECT_EQ(result.error, ReadError::None) << name;
    EXPECT_EQ(result.text, kFixtureText) << name;
  }
}

TEST(DocumentTextReader, DamagedFilesFailWithoutText) {
  const struct {
    const char* name;
    ReadError error;
  } cases[] = {
      {"cut-off.rtf", ReadError::Damaged},         {"cut-off.docx", ReadError::Damaged},
      {"corrupt.docx", ReadError::Damaged},        {"not-word.doc", ReadError::Damaged},
      {"corrupt.doc", ReadError::Damaged},         {"binary.txt", ReadError::NotText},
      {"no-such-file.txt", ReadError::CannotOpen},
  };
  for (const auto& c : cases) {
    const ReadResult result = readFixture(c.name);
    EXPECT_EQ(result.error, c.error) << c.name;
    EXPECT_TRUE(result.text.isEmpty()) << c.name;
  }
}

TEST(DocumentTextReader, EmptyFileIsEmptyText) {
  const ReadResult result = readFixture("empty.txt");
  EXPECT_TRUE(result.ok());
  EXPECT_TRUE(result.text.isEmpty());
}

TEST(DocumentTextReader, MissingConverterIsReported) {
  const ReadResult result =
      DocumentText::LinuxDocumentTextReader(QStringLiteral("/nonexistent/antiword"))
          .read(fixture("text.doc"));
  EXPECT_EQ(result.error, ReadError::ToolMissing);
}

TEST(DocumentTextReader, ConverterSeesNoOptionInTheFileName) {
  // A file named like an option is passed by absolute path, so antiword still reads it.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("-x.doc"));
  ASSERT_TRUE(QFile::copy(fixture("text.doc"), path));
  const QString previous = QDir::currentPath();
  QDir::setCurrent(dir.path());
  const ReadResult result = DocumentText::LinuxDocumentTextReader().read(QStringLiteral("-x.doc"));
  QDir::setCurrent(previous);
  EXPECT_EQ(result.text, kFixtureText);
}

TEST(DocxText, InflatedSizeIsCapped) {
  const QByteArray archive = fixtureBytes("large.docx");
  EXPECT_EQ(DocumentText::readDocxText(archive, 1024 * 1024).error, ReadError::TooLarge);
  const ReadResult full = DocumentText::readDocxText(archive);
  EXPECT_TRUE(full.ok());
  EXPECT_EQ(full.text.size(), 2 * 1024 * 1024 + 1);
}

TEST(DocxText, ReadsRunsTabsAndBreaksOnly) {
  // Tab stops in paragraph properties, field codes, deleted text and fallback copies give no text.
  const QByteArray xml =
      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
      R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006"><w:body>)"
      R"(<w:p><w:pPr><w:tabs><w:tab w:val="left" w:pos="720"/></w:tabs></w:pPr>)"
      R"(<w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t></w:r>)"
      R"(<w:r><w:instrText> PAGE </w:instrText></w:r><w:del><w:r><w:delText>x</w:delText></w:r></w:del>)"
      R"(<mc:AlternateContent><mc:Choice><w:r><w:t>d</w:t></w:r></mc:Choice>)"
      R"(<mc:Fallback><w:r><w:t>d</w:t></w:r></mc:Fallback></mc:AlternateContent></w:p>)"
      R"(<w:p/></w:body></w:document>)";
  const ReadResult result = DocumentText::readDocxText(storedZip("word/document.xml", xml));
  EXPECT_EQ(result.error, ReadError::None);
  EXPECT_EQ(result.text, QStringLiteral("a\tb\ncd\n\n"));
}

TEST(RtfText, ControlWordsAndDestinations) {
  const struct {
    const char* rtf;
    const char16_t* text;
  } cases[] = {
      // \uN with the fallback count of \ucN, also when the fallback is a hex byte
      {R"({\rtf1\uc2\u1576 xy\u1578\'3f\'3fz})", u"بتz"},
      {R"({\rtf1\uc0\u-1497\u8364 ?})", u"\uFA27€?"},
      // a surrogate pair, and a half pair that cannot stand alone
      {R"({\rtf1\uc0\u-10179\u-8704 \u-10179 x})", u"\U0001F600\uFFFDx"},
      // \'hh follows the font's character set, then the document's code page again
      {R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Times;}{\f1\fcharset178 Arial;}}\f1\'c8\f0\'c8})",
       u"بÈ"},
      // skipped destinations, escaped braces and the Word line-end forms
      {R"({\rtf1{\*\unknown x}{\stylesheet{\s0 Normal;}}{\pict\bin2 {}}a\{\}\\\par b\line c\
d\tab e})",
       u"a{}\\\nb\nc\nd\te"},
      // table cells and rows
      {R"({\rtf1 a\cell b\cell\row c\par})", u"a\tb\nc\n"},
      // text after the closing brace is not read
      {"{\\rtf1 a}trailing", u"a"},
  };
  for (const auto& c : cases) {
    const ReadResult result = DocumentText::readRtfText(QByteArray(c.rtf));
    EXPECT_EQ(result.error, ReadError::None) << c.rtf;
    EXPECT_EQ(result.text, QString::fromUtf16(c.text)) << c.rtf;
  }
}

TEST(RtfText, EveryRunDecodesAsAFreshConverterWouldDecodeIt) {
  // The reader keeps one converter per code page across runs: a run cut in the middle of a
  // Shift-JIS pair, or a page switched to and back, must not leak into the run after it.
  const struct {
    const char* rtf;
    QList<QPair<QByteArray, int>> runs;
  } cases[] = {
      {R"({\rtf1\ansi\ansicpg932{\'82}{\'a0}\'82\'a0})",
       {{"\x82", 932}, {"\xa0", 932}, {"\x82\xa0", 932}}},
      {R"({\rtf1\ansi{\fonttbl{\f0 Times;}{\f1\fcharset178 Arial;}{\f2\fcharset77 Geneva;}})"
       R"(\f1\'c8\f0\'c8\f2\'c8\f1\'c8\'c9\f0\'c8})",
       {{"\xc8", 1256}, {"\xc8", 1252}, {"\xc8", 10000}, {"\xc8\xc9", 1256}, {"\xc8", 1252}}},
  };
  for (const auto& c : cases) {
    QString expected;
    for (const auto& [bytes, page] : c.runs)
      expected += DocumentText::decodeCodePage(bytes, page).value();
    EXPECT_EQ(DocumentText::readRtfText(QByteArray(c.rtf)).text, expected) << c.rtf;
  }
  // The pair that the first case cuts is one character when whole.
  EXPECT_EQ(DocumentText::decodeCodePage("\x82\xa0", 932), QStringLiteral("あ"));
}

TEST(RtfText, RefusesWhatIsNotWholeRtf) {
  const QByteArray deep = "{\\rtf1 " + QByteArray(DocumentText::kMaxRtfGroupDepth + 1, '{') + "x" +
                          QByteArray(DocumentText::kMaxRtfGroupDepth + 2, '}');
  const QByteArray nestedOk = "{\\rtf1 " + QByteArray(100, '{') + "x" + QByteArray(101, '}');
  EXPECT_EQ(DocumentText::readRtfText(nestedOk).text, QStringLiteral("x"));
  for (const QByteArray& bad : {deep, QByteArray("{\\rtf1 {a}"), QByteArray("plain"),
                                QByteArray("{\\rtf1 \\'4"), QByteArray("{\\rtf1 \\bin999 ab}")}) {
    EXPECT_EQ(DocumentText::readRtfText(bad).error, ReadError::Damaged) << bad.left(40).constData();
  }
}

TEST(PlainText, EncodingsAndLineEnds) {
  const struct {
    QByteArray bytes;
    ReadError error;
    QString text;
  } cases[] = {
      {QByteArray("\xFE\xFF\x06\x28\x00\x0D\x00\x0A\x00\x31", 10), ReadError::None,
       QStringLiteral("ب\n1")},
      {QByteArray("a\rb\r\nc\td"), ReadError::None, QStringLiteral("a\nb\nc\td")},
      // not UTF-8, so Windows-1256
      {QByteArray("\xC8\xE1\xCF 5"), ReadError::None, QStringLiteral("بلد 5")},
      {QByteArray("\xFF\xFE\x28\x06\x28", 5), ReadError::Damaged, QString()},  // odd length
      {QByteArray("\xEF\xBB\xBF\xC8\xE1"), ReadError::Damaged, QString()},     // BOM, bad UTF-8
      {QByteArray("ab\x01"
                  "cd"),
       ReadError::NotText, QString()},
  };
  for (const auto& c : cases) {
    const ReadResult result = DocumentText::decodePlainText(c.bytes);
    EXPECT_EQ(result.error, c.error) << c.bytes.toHex().constData();
    EXPECT_EQ(result.text, c.text) << c.bytes.toHex().constData();
  }
}

}  // namespace

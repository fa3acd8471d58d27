/*
 * Tests the round trip between a settings dictionary and its stored text.
 * JobGlobals::ConvertDicttoStringDict writes a dictionary as base64 lines holding a 4-byte
 * big-endian length followed by a zlib stream, and ConvertStringtoDictionery reads such text back.
 * Most tests run inside a ScopedTempFolder and check at the end that no file was left in it. The
 * conversions need DatabaseGlobal::TempFolder to name an existing folder. The last tests cover
 * ZipModule's file compression and its gzip stream reader, fed by gzipOf, which calls zlib
 * directly.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <QDir>
#include <QRandomGenerator>

#include "core/Globals.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/JobGlobals.h"
#include "storage/settings/StoredText.h"
#include "storage/settings/TypedLineText.h"
#include "storage/settings/ZipModule.h"
#include "tests/support/TempFolder.h"

namespace {

QString storedOf(std::initializer_list<std::pair<QString, SettingValue>> entries) {
  auto d = makeSettingsDict();
  for (const auto& [k, v] : entries) d->set(k, v);
  return JobGlobals::ConvertDicttoStringDict(d);
}

// Writes n as four big-endian bytes, the length prefix a stored text starts with: 100 gives 00 00
// 00 64, and -1 gives ff ff ff ff through the unsigned cast.
QByteArray header(qint32 n) {
  QByteArray h(4, '\0');
  h[0] = char((quint32(n) >> 24) & 0xFF);
  h[1] = char((quint32(n) >> 16) & 0xFF);
  h[2] = char((quint32(n) >> 8) & 0xFF);
  h[3] = char(quint32(n) & 0xFF);
  return h;
}

TEST(StoredText, EmptyDictionaryIsFourZeroBytes) {
  ScopedTempFolder temp;
  // Four zero bytes encode in base64 as "AAAAAA==", so an empty dictionary is stored as a length
  // of zero with no stream after it.
  EXPECT_EQ(storedOf({}), "AAAAAA==");
  auto back = JobGlobals::ConvertStringtoDictionery("AAAAAA==");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->count(), 0);
  // Neither direction of the conversion may leave a file behind in the temporary folder.
  EXPECT_TRUE(temp.entries().isEmpty());
}

TEST(StoredText, HundredByteTextHasItsLengthAndALevelNineStream) {
  ScopedTempFolder temp;
  // "k<<<&&>>>" + value + "<<<&&>>>8\n" is 9 + n + 10 bytes.
  const QString value(81, u'v');
  // With 81 characters of value, the line is 9 + 81 + 10 = 100 bytes long.
  const QString stored = storedOf({{"k", value}});
  const QByteArray bytes = StoredText::fromBase64Lines(stored);
  ASSERT_GE(bytes.size(), 6);
  // The first four bytes are the uncompressed length 100 (0x64), and 78 da is the zlib header that
  // zlib writes for compression level 9.
  EXPECT_EQ(bytes.left(6).toHex(), "0000006478da");
  auto back = JobGlobals::ConvertStringtoDictionery(stored);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->value("k"), SettingValue{value});
  EXPECT_TRUE(temp.entries().isEmpty());
}

TEST(StoredText, LongTextBreaksIntoLinesOf76AndRoundTrips) {
  ScopedTempFolder temp;
  auto d = makeSettingsDict();
  for (int i = 0; i < 200; ++i)
    d->set(QString("Key%1").arg(i),
           QString("value %1 %2").arg(i).arg(QRandomGenerator::global()->generate()));
  // Non-ASCII text checks that the stored text keeps multi-byte UTF-8 characters intact.
  d->set("Arabic", QString::fromUtf8("مرحبا بالعالم"));
  const QString stored = JobGlobals::ConvertDicttoStringDict(d);
  const QStringList lines = stored.split(u'\n');
  ASSERT_GT(lines.size(), 2);
  // Every line except the last has exactly 76 characters, and the last has at most 76.
  for (int i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 76);
  EXPECT_LE(lines.last().size(), 76);

  // The decoder skips any line break, CR LF included.
  for (const QString& text : {stored, QString(stored).replace("\n", "\r\n")}) {
    auto back = JobGlobals::ConvertStringtoDictionery(text);
    ASSERT_TRUE(back);
    // Compares the whole dictionaries, so the random values and the Arabic text must all come back
    // unchanged.
    EXPECT_EQ(*back, *d);
  }
  EXPECT_TRUE(temp.entries().isEmpty());
}

TEST(StoredText, FalseBooleansDropAndInt32ComesBackAsDouble) {
  ScopedTempFolder temp;
  auto back =
      JobGlobals::ConvertStringtoDictionery(storedOf({{"Off", false}, {"Size", int32_t{12}}}));
  ASSERT_TRUE(back);
  // A false boolean writes no line at all, so its key is missing, and an Int32 value reads back as
  // a Double.
  EXPECT_FALSE(back->hasKey("Off"));
  EXPECT_EQ(back->value("Size"), SettingValue{12.0});
}

TEST(StoredText, DamagedTextGivesAnEmptyDictionaryAndLeavesNoFiles) {
  ScopedTempFolder temp;
  const QByteArray good = StoredText::compress(TypedLineText::write([] {
    SettingsDict d;
    for (int i = 0; i < 50; ++i) d.set(QString("k%1").arg(i), QString("value %1").arg(i));
    return d;
  }()));
  // The bare zlib stream without its length prefix, so the cases below can give it wrong lengths.
  const QByteArray stream = good.mid(4);
  // n is the uncompressed length of the same 50 entries, the value a correct header would hold.
  const qint32 n = qint32(TypedLineText::write([] {
                            SettingsDict d;
                            for (int i = 0; i < 50; ++i)
                              d.set(QString("k%1").arg(i), QString("value %1").arg(i));
                            return d;
                          }())
                              .size());

  struct Case {
    const char* what;
    QString text;
  } cases[] = {
      {"empty", QString()},
      {"not base64", "%%%% not base64 at all ****"},
      {"garbage bytes",
       StoredText::toBase64Lines(QByteArray("\x00\x00\x00\x10garbage!garbage!", 20))},
      {"truncated stream", StoredText::toBase64Lines(good.left(good.size() / 2))},
      {"header only, length 5", StoredText::toBase64Lines(header(5))},
      {"short header", StoredText::toBase64Lines(QByteArray("\x00\x00", 2))},
      {"negative length", StoredText::toBase64Lines(header(-1) + stream)},
      {"over the cap", StoredText::toBase64Lines(header(16 * 1024 * 1024 + 1) + stream)},
      {"length too small", StoredText::toBase64Lines(header(n - 1) + stream)},
      {"length too large", StoredText::toBase64Lines(header(n + 1) + stream)},
  };
  // Each damaged text must still give a dictionary, not null, with no entries and no files left
  // behind. The cases cover bad base64, a short or negative header, lengths above 16 MiB, lengths
  // one off from n, and broken streams.
  for (const auto& c : cases) {
    auto back = JobGlobals::ConvertStringtoDictionery(c.text);
    ASSERT_TRUE(back) << c.what;
    EXPECT_EQ(back->count(), 0) << c.what;
    EXPECT_TRUE(temp.entries().isEmpty()) << c.what;
  }
  // The good text itself converts, so the cases above fail for their damage alone.
  auto back = JobGlobals::ConvertStringtoDictionery(StoredText::toBase64Lines(good));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->count(), 50);
}

TEST(StoredText, UnknownNameGivesEmptyTextAndNoFile) {
  ScopedTempFolder temp;
  JobGlobals::TempDictionary = makeSettingsDict();
  // An empty dictionary found by name stores as the same "AAAAAA==" as any other empty dictionary.
  EXPECT_EQ(JobGlobals::ConvertDicttoString("TempDictionary"), "AAAAAA==");
  EXPECT_TRUE(JobGlobals::ConvertDicttoString("NoSuchDictionary").isEmpty());
  EXPECT_TRUE(temp.entries().isEmpty());
  // Resetting leaves a known name that has no dictionary behind it, the case the next check
  // covers.
  JobGlobals::TempDictionary.reset();
  // A known name whose dictionary does not exist fails too.
  EXPECT_TRUE(JobGlobals::ConvertDicttoString("TempDictionary").isEmpty());
}

TEST(StoredText, WithoutATemporaryFolderConversionsFail) {
  const QString previous = DatabaseGlobal::TempFolder;
  // A random name under the system temporary path names a folder that does not exist.
  DatabaseGlobal::TempFolder =
      QDir::tempPath() + "/ak-no-such-folder-" + Globals::GetRandomString("", "");
  auto d = makeSettingsDict();
  d->set("k", "v");
  EXPECT_TRUE(JobGlobals::ConvertDicttoStringDict(d).isEmpty());
  EXPECT_FALSE(JobGlobals::ConvertStringtoDictionery("AAAAAA=="));
  // A missing folder is reported as "Kal Engine-002" in Globals::CurrentExceptonNo.
  EXPECT_EQ(Globals::CurrentExceptonNo, "Kal Engine-002");
  DatabaseGlobal::TempFolder.clear();
  EXPECT_TRUE(JobGlobals::ConvertDicttoStringDict(d).isEmpty());
  // An empty folder setting is reported as "Kal Engine-001".
  EXPECT_EQ(Globals::CurrentExceptonNo, "Kal Engine-001");
  // These checks use EXPECT, so the test goes on after a failure and this restore still runs for
  // later tests.
  DatabaseGlobal::TempFolder = previous;
}

TEST(ZipFiles, CompressAndDecompressFileToFile) {
  ScopedTempFolder temp;
  const QString src = temp.path() + "/src", packed = temp.path() + "/packed",
                out = temp.path() + "/out";
  QFile f(src);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(5000, 'a'));
  f.close();
  ASSERT_TRUE(ZipModule::DoCompress(src, packed));
  EXPECT_FALSE(ZipModule::DoCompress(src, packed));  // never replaces an existing file
  ASSERT_TRUE(ZipModule::DoDeCompress(packed, out));
  QFile o(out);
  ASSERT_TRUE(o.open(QIODevice::ReadOnly));
  EXPECT_EQ(o.readAll(), QByteArray(5000, 'a'));
}

// windowBits of 16 + MAX_WBITS makes zlib write a gzip header and trailer instead of a zlib
// wrapper. The buffer is deflateBound plus 64 bytes, so one deflate call with Z_FINISH can end the
// stream. The output is then cut to total_out.
QByteArray gzipOf(const QByteArray& data) {
  z_stream zs{};
  EXPECT_EQ(deflateInit2(&zs, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  QByteArray out(static_cast<qsizetype>(deflateBound(&zs, data.size())) + 64, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  zs.avail_in = data.size();
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = out.size();
  EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
  out.truncate(zs.total_out);
  deflateEnd(&zs);
  return out;
}

TEST(GZip, ReadsAllOfALargeStreamInOrder) {
  QByteArray data;
  data.reserve(2'600'000);
  quint32 x = 12345;
  // A linear congruential generator with the fixed seed 12345 gives the same 2.6 million lowercase
  // letters on every run, since (x >> 16) % 26 picks the letter.
  while (data.size() < 2'600'000) {
    x = x * 1103515245u + 12345u;
    data.append(char('a' + (x >> 16) % 26));
  }
  EXPECT_EQ(ZipModule::GZipStringReadMBS(gzipOf(data)), data);
}

TEST(GZip, NonGzipOrDamagedDataEndsTheRead) {
  // Input that is not gzip, and empty input, both give empty output.
  EXPECT_TRUE(ZipModule::GZipStringReadMBS("plain text, not gzip").isEmpty());
  EXPECT_TRUE(ZipModule::GZipStringReadMBS(QByteArray()).isEmpty());
  const QByteArray data(300000, 'z');
  const QByteArray packed = gzipOf(data);
  const QByteArray cut = ZipModule::GZipStringReadMBS(packed.left(packed.size() / 2));
  // Half of the stream gives at most a leading part of the data.
  EXPECT_TRUE(data.startsWith(cut));  // what came before the damage, never anything else
  QByteArray flipped = packed;
  // Byte 12 lies past the 10-byte gzip header, inside the compressed body. Flipping it must never
  // give more bytes than the original held.
  flipped[12] = char(flipped[12] ^ 0x55);
  const QByteArray bad = ZipModule::GZipStringReadMBS(flipped);
  EXPECT_LE(bad.size(), data.size());
}

}  // namespace

// The version file, the comparison, the texts and the checks on what a version file may ask for.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cctype>
#include <string>

#include "storage/Globals.h"
#include "tests/update/TestSigning.h"
#include "update/ConvertBytes.h"
#include "update/MacRoman.h"
#include "update/ReleaseAddress.h"
#include "update/ReleaseSignature.h"
#include "update/UpdateDecision.h"
#include "update/VersionCheckClass.h"
#include "update/VersionFile.h"

namespace {

using UpdateDecision::Verdict;

enum class Mode { Linux, Mac, Windows };

struct VersionFileCase {
  const char* label;
  const char* text;
  Mode mode;
  const char* running;
  const char* skip;
  const char* name;
  const char* version;
  const char* url;
  Verdict manual;
  Verdict automatic;
};

const char* const kFullFile =
    "<Name><;>X<;;>\r\n<Version><;>5.2.1<;;>\r\n<UpdateType><;>u<;;>\r\n"
    "<urllinux><;>https://u.example.org/downloads/rel.tar.gz<;;>\r\n"
    "<urlmac><;>https://u.example.org/downloads/rel.bin<;;>\r\n"
    "<urlmacppc><;>https://u.example.org/downloads/rel.ppc<;;>\r\n"
    "<urlpc><;>https://u.example.org/downloads/rel.exe<;;>";

const VersionFileCase kVersionFileCases[] = {
    {"every record ended", kFullFile, Mode::Linux, "5.2.0", "", "X", "5.2.1",
     "https://u.example.org/downloads/rel.tar.gz", Verdict::Offer, Verdict::Offer},
    {"Mac mode reads urlmac", kFullFile, Mode::Mac, "5.2.0", "", "X", "5.2.1",
     "https://u.example.org/downloads/rel.bin", Verdict::Offer, Verdict::Offer},
    {"Windows mode reads urlpc", kFullFile, Mode::Windows, "5.2.0", "", "X", "5.2.1",
     "https://u.example.org/downloads/rel.exe", Verdict::Offer, Verdict::Offer},
    {"no final separator drops the last record", "<Name><;>X<;;><Version><;>5.2.1", Mode::Linux,
     "5.2.0", "", "X", "", "", Verdict::NotAvailable, Verdict::CloseUnseen},
    {"no separator at all", "<Version><;>9.0.0", Mode::Linux, "5.2.0", "", "", "", "",
     Verdict::NotAvailable, Verdict::CloseUnseen},
    {"tag split by a line end", "<Ver\r\nsion><;>5.3.0<;;>", Mode::Linux, "5.2.0", "", "", "5.3.0",
     "", Verdict::Offer, Verdict::Offer},
    {"tag in capitals", "<VERSION><;>6.0.0<;;>", Mode::Linux, "5.2.0", "", "", "6.0.0", "",
     Verdict::Offer, Verdict::Offer},
    {"a third field is ignored", "<Version><;>5.3.0<;>junk<;;>", Mode::Linux, "5.2.0", "", "",
     "5.3.0", "", Verdict::Offer, Verdict::Offer},
    {"record without a value", "<Name><;;><Version><;>5.2.0<;;>", Mode::Linux, "5.2.0", "", "",
     "5.2.0", "", Verdict::NotRequired, Verdict::CloseUnseen},
    {"blanks belong to the value; a later record wins",
     "<Name><;> A <;;><Name><;> B <;;><Version><;>5.2.5<;;>", Mode::Linux, "5.2.0", "", " B ",
     "5.2.5", "", Verdict::Offer, Verdict::Offer},
    {"same version", "<Version><;>5.2.0<;;>", Mode::Linux, "5.2.0", "", "", "5.2.0", "",
     Verdict::NotRequired, Verdict::CloseUnseen},
    {"older version", "<Version><;>5.1.9<;;>", Mode::Linux, "5.2.0", "", "", "5.1.9", "",
     Verdict::NotRequired, Verdict::CloseUnseen},
    {"two numbers: 5.3 is newer than 5.2.0", "<Version><;>5.3<;;>", Mode::Linux, "5.2.0", "", "",
     "5.3", "", Verdict::Offer, Verdict::Offer},
    {"two numbers: 5.2 equals 5.2.0", "<Version><;>5.2<;;>", Mode::Linux, "5.2.0", "", "", "5.2",
     "", Verdict::NotRequired, Verdict::CloseUnseen},
    {"a number of two digits", "<Version><;>5.10.0<;;>", Mode::Linux, "5.9.9", "", "", "5.10.0", "",
     Verdict::Offer, Verdict::Offer},
    {"running 5.10.0 is not offered 5.9.9", "<Version><;>5.9.9<;;>", Mode::Linux, "5.10.0", "", "",
     "5.9.9", "", Verdict::NotRequired, Verdict::CloseUnseen},
    {"no number", "<Version><;>soon<;;>", Mode::Linux, "5.2.0", "", "", "soon", "",
     Verdict::NotAvailable, Verdict::CloseUnseen},
    {"skip by text", "<Version><;>5.3.0<;;>", Mode::Linux, "5.2.0", "5.3.0", "", "5.3.0", "",
     Verdict::Offer, Verdict::CloseUnseen},
    {"skip by text in another letter case", "<Version><;>5.3.0b<;;>", Mode::Linux, "5.2.0",
     "5.3.0B", "", "5.3.0b", "", Verdict::Offer, Verdict::CloseUnseen},
    {"skip by number", "<Version><;>5.3.0<;;>", Mode::Linux, "5.2.0", "5.3", "", "5.3.0", "",
     Verdict::Offer, Verdict::CloseUnseen},
    {"an older skip does not hide a newer release", "<Version><;>5.3.0<;;>", Mode::Linux, "5.2.0",
     "5.2.1", "", "5.3.0", "", Verdict::Offer, Verdict::Offer},
};

class VersionFileTable : public ::testing::TestWithParam<VersionFileCase> {
 protected:
  void TearDown() override { Globals::InitialiseRunGlobals(); }
};

TEST_P(VersionFileTable, ReadsRecordsAndDecides) {
  const VersionFileCase& c = GetParam();
  Globals::TargetMacOSMode = c.mode != Mode::Windows;
  Globals::TargetWin_32Mode = c.mode == Mode::Windows;
  const auto target = c.mode == Mode::Linux ? VersionFile::ReleaseTarget::Linux
                                            : VersionFile::ReleaseTarget::ByPlatformMode;
  VersionFile::Offer offer;
  VersionFile::parse(QString::fromLatin1(c.text), VersionFile::addressTag(target), offer);
  EXPECT_EQ(offer.DownloadedName, QString::fromLatin1(c.name)) << c.label;
  EXPECT_EQ(offer.DownloadedVersion, QString::fromLatin1(c.version)) << c.label;
  EXPECT_EQ(offer.DownloadedURL, QString::fromLatin1(c.url)) << c.label;
  const auto running = VersionNumber::fromText(QString::fromLatin1(c.running));
  const QString skip = QString::fromLatin1(c.skip);
  EXPECT_EQ(UpdateDecision::decide(offer, running, skip, false), c.manual) << c.label;
  EXPECT_EQ(UpdateDecision::decide(offer, running, skip, true), c.automatic) << c.label;
}

std::string caseName(const ::testing::TestParamInfo<VersionFileCase>& info) {
  std::string name;
  for (const char* c = info.param.label; *c; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionFileTable, ::testing::ValuesIn(kVersionFileCases), caseName);

TEST(VersionFile, KeepsEarlierValuesForKindsWithoutARecord) {
  VersionFile::Offer offer{"Old", "5.0.0", "https://u.example.org/old.bin"};
  VersionFile::parse("<Version><;>5.3.0<;;>", "<urllinux>", offer);
  EXPECT_EQ(offer.DownloadedName, "Old");
  EXPECT_EQ(offer.DownloadedVersion, "5.3.0");
  EXPECT_EQ(offer.DownloadedURL, "https://u.example.org/old.bin");
}

TEST(UpdateTexts, OfferNamesBothVersions) {
  EXPECT_EQ(UpdateTexts::offer("5.2.1", VersionNumber({5, 2, 0})),
            "Arabic Kalvo 5.2.1 is now available! (you have 5.2.0)\n"
            "Would you like to download it now ? ");
  EXPECT_EQ(UpdateTexts::notRequired(),
            "You are already running most\nrecent version of Arabic Kalvo.");
}

TEST(VersionCheckClass, ComposesTheErrorTexts) {
  const std::pair<int, const char*> cases[] = {
      {401, "Error ! \n401,Can't connect to Internet"},
      {400, "Error ! \n400, Can't connect to Internet"},
      {102, "Error ! \n102, Can't connect to Internet"},
      {404, "Error ! \n404, Can't connect to Internet"},
      {-1, "Error ! \n-1, Can't connect to Internet"},
      {0, "Error ! \n0, Can't connect to Internet"},
  };
  for (const auto& [code, text] : cases) {
    EXPECT_EQ(VersionCheckClass::composeErrorText(code), QString::fromLatin1(text)) << code;
  }
  // Qt's own numbers never reach the user: its InternalServerError is 401.
  EXPECT_EQ(VersionCheckClass::errorCode(QNetworkReply::InternalServerError), 100);
  EXPECT_EQ(VersionCheckClass::errorCode(QNetworkReply::HostNotFoundError), 103);
  EXPECT_EQ(VersionCheckClass::errorCode(QNetworkReply::ConnectionRefusedError), 102);
  EXPECT_EQ(VersionCheckClass::errorCode(QNetworkReply::RemoteHostClosedError), 102);
}

TEST(MacRoman, EveryByteIsOneCharacter) {
  EXPECT_EQ(MacRoman::decode(QByteArray("\xC3\xA9", 2)), QString::fromUtf16(u"\u221A\u00A9"));
  EXPECT_EQ(MacRoman::decode(QByteArray("A\x80\xDB\xFF", 4)),
            QString::fromUtf16(u"A\u00C4\u20AC\u02C7"));
  EXPECT_EQ(MacRoman::decode(QByteArray("a\0b", 3)).size(), 3);
}

TEST(ConvertBytes, SwitchesToMegabytesAbove512000) {
  const std::pair<qint64, const char*> cases[] = {
      {0, "0.00 KB"},
      {1024, "1.00 KB"},
      {512000, "500.00 KB"},
      {512001, "0.49 MB"},
      {10LL * 1048576, "10.00 MB"},
      {1024LL * 1048576, "1,024.00 MB"},
      {5LL * 1024 * 1048576, "5,120.00 MB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(ConvertBytes(bytes), text) << bytes;
}

TEST(ReleaseAddress, FileNameIsTheDecodedLastSegmentOrNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://u.example.org/downloads/rel.bin", "rel.bin"},
      {"https://u.example.org/downloads/rel%20v2.bin", "rel v2.bin"},
      {"https://u.example.org/downloads/rel.bin?from=menu", "rel.bin"},
      {"https://u.example.org/downloads/", ""},
      {"https://u.example.org", ""},
      {"https://u.example.org/downloads/..", ""},
      {"https://u.example.org/downloads/%2E%2E", ""},
      {"https://u.example.org/downloads/.", ""},
      {"https://u.example.org/downloads/a%2Fb", ""},
      {"https://u.example.org/downloads/a%5Cb", ""},
      {"https://u.example.org/downloads/a%00b", ""},
      {"", ""},
  };
  for (const auto& [url, name] : cases) {
    EXPECT_EQ(ReleaseAddress::fileName(QUrl(QString::fromLatin1(url))), QString::fromLatin1(name))
        << url;
  }
}

TEST(ReleaseAddress, OnlyTheUpdateServersHostOverHttpsUnlessHttpIsAllowed) {
  const QUrl server("https://u.example.org/versioncheck/arabickalvoversioncheck.txt");
  struct Case {
    const char* url;
    bool allowHttp;
    bool allowed;
  } const cases[] = {
      {"https://u.example.org/downloads/rel.bin", false, true},
      {"https://U.Example.ORG:8443/rel.bin", false, true},
      {"http://u.example.org/downloads/rel.bin", false, false},
      {"http://u.example.org/downloads/rel.bin", true, true},
      {"https://elsewhere.example.org/rel.bin", false, false},
      {"https://u.example.org.elsewhere.net/rel.bin", false, false},
      {"file:///etc/passwd", true, false},
      {"ftp://u.example.org/rel.bin", true, false},
      {"", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReleaseAddress::allowed(QUrl(QString::fromLatin1(c.url)), server, c.allowHttp),
              c.allowed)
        << c.url;
  }
  EXPECT_EQ(ReleaseAddress::versionFileAddress("https://u.example.org/", false).toString(),
            "https://u.example.org/versioncheck/arabickalvoversioncheck.txt");
  EXPECT_FALSE(ReleaseAddress::versionFileAddress("", true).isValid());
  EXPECT_FALSE(ReleaseAddress::versionFileAddress("http://u.example.org", false).isValid());
  EXPECT_TRUE(ReleaseAddress::versionFileAddress("http://u.example.org", true).isValid());
  EXPECT_FALSE(ReleaseAddress::versionFileAddress("ftp://u.example.org", true).isValid());
}

TEST(ReleaseAddress, NeverPicksANameThatIsTakenOrHasAPartialFile) {
  QTemporaryDir dir;
  const QDir folder(dir.path());
  EXPECT_EQ(ReleaseAddress::freeDownloadPath(dir.path(), "rel.bin"), folder.filePath("rel.bin"));
  QFile(folder.filePath("rel.bin")).open(QIODevice::WriteOnly);
  QFile(folder.filePath("rel 2.bin.part")).open(QIODevice::WriteOnly);
  EXPECT_EQ(ReleaseAddress::freeDownloadPath(dir.path(), "rel.bin"), folder.filePath("rel 3.bin"));
  QFile(folder.filePath(".config")).open(QIODevice::WriteOnly);
  EXPECT_EQ(ReleaseAddress::freeDownloadPath(dir.path(), ".config"), folder.filePath(".config 2"));
  QFile::link(folder.filePath("nowhere"), folder.filePath("link.bin"));  // dangling
  EXPECT_EQ(ReleaseAddress::freeDownloadPath(dir.path(), "link.bin"),
            folder.filePath("link 2.bin"));
}

TEST(ReleaseSignature, OpensOnlyWhatTheBuildsKeySigned) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath("rel.bin");
  const QByteArray release(3000, 'r');
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(release);
  file.close();
  TestSigningKey key, otherKey;
  const QByteArray signature = key.sign(release);
  ASSERT_EQ(signature.size(), 64);
  using ReleaseSignature::Verdict;
  using ReleaseSignature::verifyFile;
  EXPECT_EQ(verifyFile(path, signature, key.publicKeyBase64()), Verdict::Verified);
  EXPECT_EQ(verifyFile(path, signature.toBase64() + "\n", key.publicKeyBase64()),
            Verdict::Verified);
  EXPECT_EQ(verifyFile(path, otherKey.sign(release), key.publicKeyBase64()), Verdict::BadSignature);
  EXPECT_EQ(verifyFile(path, key.sign(release + "x"), key.publicKeyBase64()),
            Verdict::BadSignature);
  EXPECT_EQ(verifyFile(path, signature, ""), Verdict::NoKey);
  EXPECT_EQ(verifyFile(path, signature, "bm90IGEga2V5"), Verdict::BadKey);
  EXPECT_EQ(verifyFile(path, "", key.publicKeyBase64()), Verdict::NoSignature);
  EXPECT_EQ(verifyFile(path, "<html>404</html>", key.publicKeyBase64()), Verdict::NoSignature);
  EXPECT_EQ(verifyFile(path + ".missing", signature, key.publicKeyBase64()), Verdict::Unreadable);

  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  file.seek(1500);
  file.write("R");  // one byte changed after signing
  file.close();
  EXPECT_EQ(verifyFile(path, signature, key.publicKeyBase64()), Verdict::BadSignature);
}

}  // namespace

// The version file, the comparison, the texts and the checks on what a version file may ask for.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cctype>
#include <string>

#include "core/Globals.h"
#include "tests/update/TestSigning.h"
#include "update/ConvertBytes.h"
#include "update/DownloadFolder.h"
#include "update/MacRoman.h"
#include "update/ReleaseAddress.h"
#include "update/ReleaseSignature.h"
#include "update/TransferFailure.h"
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

// The Linux release record that an offer needs.
#define REL "<urllinux><;>https://u.example.org/r.tar.gz<;;>"
const char* const kRel = "https://u.example.org/r.tar.gz";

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
    {"tag split by a line end", "<Ver\r\nsion><;>5.3.0<;;>" REL, Mode::Linux, "5.2.0", "", "",
     "5.3.0", kRel, Verdict::Offer, Verdict::Offer},
    {"tag in capitals", "<VERSION><;>6.0.0<;;><URLLINUX><;>https://u.example.org/r.tar.gz<;;>",
     Mode::Linux, "5.2.0", "", "", "6.0.0", kRel, Verdict::Offer, Verdict::Offer},
    {"a third field is ignored", "<Version><;>5.3.0<;>junk<;;>" REL, Mode::Linux, "5.2.0", "", "",
     "5.3.0", kRel, Verdict::Offer, Verdict::Offer},
    {"record without a value", "<Name><;;><Version><;>5.2.0<;;>", Mode::Linux, "5.2.0", "", "",
     "5.2.0", "", Verdict::NotRequired, Verdict::CloseUnseen},
    {"blanks belong to the value; a later record wins",
     "<Name><;> A <;;><Name><;> B <;;><Version><;>5.2.5<;;>" REL, Mode::Linux, "5.2.0", "", " B ",
     "5.2.5", kRel, Verdict::Offer, Verdict::Offer},
    {"same version", "<Version><;>5.2.0<;;>" REL, Mode::Linux, "5.2.0", "", "", "5.2.0", kRel,
     Verdict::NotRequired, Verdict::CloseUnseen},
    {"older version", "<Version><;>5.1.9<;;>" REL, Mode::Linux, "5.2.0", "", "", "5.1.9", kRel,
     Verdict::NotRequired, Verdict::CloseUnseen},
    {"two numbers: 5.3 is newer than 5.2.0", "<Version><;>5.3<;;>" REL, Mode::Linux, "5.2.0", "",
     "", "5.3", kRel, Verdict::Offer, Verdict::Offer},
    {"two numbers: 5.2 equals 5.2.0", "<Version><;>5.2<;;>" REL, Mode::Linux, "5.2.0", "", "",
     "5.2", kRel, Verdict::NotRequired, Verdict::CloseUnseen},
    {"a number of two digits", "<Version><;>5.10.0<;;>" REL, Mode::Linux, "5.9.9", "", "", "5.10.0",
     kRel, Verdict::Offer, Verdict::Offer},
    {"running 5.10.0 is not offered 5.9.9", "<Version><;>5.9.9<;;>" REL, Mode::Linux, "5.10.0", "",
     "", "5.9.9", kRel, Verdict::NotRequired, Verdict::CloseUnseen},
    {"no number", "<Version><;>soon<;;>" REL, Mode::Linux, "5.2.0", "", "", "soon", kRel,
     Verdict::NotAvailable, Verdict::CloseUnseen},
    {"skip by text", "<Version><;>5.3.0<;;>" REL, Mode::Linux, "5.2.0", "5.3.0", "", "5.3.0", kRel,
     Verdict::Offer, Verdict::CloseUnseen},
    {"skip by text in another letter case", "<Version><;>5.3.0b<;;>" REL, Mode::Linux, "5.2.0",
     "5.3.0B", "", "5.3.0b", kRel, Verdict::Offer, Verdict::CloseUnseen},
    {"skip by number", "<Version><;>5.3.0<;;>" REL, Mode::Linux, "5.2.0", "5.3", "", "5.3.0", kRel,
     Verdict::Offer, Verdict::CloseUnseen},
    {"an older skip does not hide a newer release", "<Version><;>5.3.0<;;>" REL, Mode::Linux,
     "5.2.0", "5.2.1", "", "5.3.0", kRel, Verdict::Offer, Verdict::Offer},
    {"no release for this system",
     "<Version><;>5.3.0<;;><urlmac><;>https://u.example.org/r.dmg<;;>"
     "<urlpc><;>https://u.example.org/r.exe<;;>",
     Mode::Linux, "5.2.0", "", "", "5.3.0", "", Verdict::NoRelease, Verdict::CloseUnseen},
    {"a blank release address", "<Version><;>5.3.0<;;><urllinux><;> <;;>", Mode::Linux, "5.2.0", "",
     "", "5.3.0", " ", Verdict::NoRelease, Verdict::CloseUnseen},
    {"Mac mode without urlmac", "<Version><;>5.3.0<;;>" REL, Mode::Mac, "5.2.0", "", "", "5.3.0",
     "", Verdict::NoRelease, Verdict::CloseUnseen},
};
#undef REL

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
    EXPECT_EQ(connectionErrorText(code), QString::fromLatin1(text)) << code;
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

TEST(ReleaseAddress, FileNameIsAPlainReleaseNameOrNothing) {
  const QString longBase(ReleaseAddress::MaxNameBytes - 7, u'r');  // + ".tar.gz": the limit
  struct Case {
    QString url;
    Mode mode;
    QString name;
  } const cases[] = {
      {"https://u.example.org/downloads/rel.tar.gz", Mode::Linux, "rel.tar.gz"},
      {"https://u.example.org/downloads/rel%20v2.deb", Mode::Linux, "rel v2.deb"},
      {"https://u.example.org/downloads/rel.tar.gz?from=menu", Mode::Linux, "rel.tar.gz"},
      {"https://u.example.org/downloads/Rel.AppImage", Mode::Linux, "Rel.AppImage"},
      {"https://u.example.org/downloads/REL.TAR.XZ", Mode::Linux, "REL.TAR.XZ"},
      {"https://u.example.org/downloads/%D8%B9.rpm", Mode::Linux,
       QString::fromUtf16(u"\u0639.rpm")},
      {"https://u.example.org/" + longBase + ".tar.gz", Mode::Linux, longBase + ".tar.gz"},
      {"https://u.example.org/" + longBase + "r.tar.gz", Mode::Linux, ""},
      // hidden names, the login shell's and the desktop's own files among them
      {"https://u.example.org/downloads/.bash_profile", Mode::Linux, ""},
      {"https://u.example.org/downloads/%2Eprofile.tar.gz", Mode::Linux, ""},
      {"https://u.example.org/downloads/.tar.gz", Mode::Linux, ""},
      // not a release: no extension of the release format
      {"https://u.example.org/downloads/rel.bin", Mode::Linux, ""},
      {"https://u.example.org/downloads/install.sh", Mode::Linux, ""},
      {"https://u.example.org/downloads/rel.desktop", Mode::Linux, ""},
      {"https://u.example.org/downloads/rel.exe", Mode::Linux, ""},
      {"https://u.example.org/downloads/rel.tar.gz.sh", Mode::Linux, ""},
      {"https://u.example.org/downloads/rel.dmg", Mode::Mac, "rel.dmg"},
      {"https://u.example.org/downloads/rel.exe", Mode::Mac, ""},
      {"https://u.example.org/downloads/rel.exe", Mode::Windows, "rel.exe"},
      // control and format characters, separators, empty names
      {"https://u.example.org/downloads/a%0Ab.deb", Mode::Linux, ""},
      {"https://u.example.org/downloads/a%7Fb.deb", Mode::Linux, ""},
      {"https://u.example.org/downloads/a%C2%85b.deb", Mode::Linux, ""},
      {"https://u.example.org/downloads/rel%E2%80%AEbed.deb", Mode::Linux, ""},
      {"https://u.example.org/downloads/a%00b.deb", Mode::Linux, ""},
      {"https://u.example.org/downloads/a%2Fb.deb", Mode::Linux, ""},
      {"https://u.example.org/downloads/a%5Cb.deb", Mode::Linux, ""},
      {"https://u.example.org/downloads/", Mode::Linux, ""},
      {"https://u.example.org", Mode::Linux, ""},
      {"https://u.example.org/downloads/..", Mode::Linux, ""},
      {"https://u.example.org/downloads/%2E%2E", Mode::Linux, ""},
      {"", Mode::Linux, ""},
  };
  for (const Case& c : cases) {
    Globals::TargetMacOSMode = c.mode != Mode::Windows;
    const auto target = c.mode == Mode::Linux ? VersionFile::ReleaseTarget::Linux
                                              : VersionFile::ReleaseTarget::ByPlatformMode;
    EXPECT_EQ(ReleaseAddress::fileName(QUrl(c.url), target), c.name) << qPrintable(c.url);
  }
  Globals::InitialiseRunGlobals();
}

TEST(ReleaseAddress, OnlyTheUpdateServersSchemeHostAndPort) {
  const QUrl server("https://u.example.org/versioncheck/arabickalvoversioncheck.txt");
  const QUrl local("http://127.0.0.1:8080/versioncheck/arabickalvoversioncheck.txt");
  struct Case {
    const char* url;
    const QUrl& server;
    bool allowHttp;
    bool allowed;
  } const cases[] = {
      {"https://u.example.org/downloads/rel.bin", server, false, true},
      {"https://U.Example.ORG/rel.bin", server, false, true},
      {"https://u.example.org:443/rel.bin", server, false, true},
      {"https://u.example.org:8443/rel.bin", server, false, false},
      {"http://u.example.org/downloads/rel.bin", server, false, false},
      {"http://u.example.org/downloads/rel.bin", server, true, false},
      {"http://u.example.org:443/downloads/rel.bin", server, true, false},
      {"https://elsewhere.example.org/rel.bin", server, false, false},
      {"https://u.example.org.elsewhere.net/rel.bin", server, false, false},
      {"http://127.0.0.1:8080/rel.bin", local, true, true},
      {"http://127.0.0.1:8081/rel.bin", local, true, false},
      {"http://127.0.0.1/rel.bin", local, true, false},
      {"http://localhost:8080/rel.bin", local, true, false},
      {"file:///etc/passwd", server, true, false},
      {"ftp://u.example.org/rel.bin", server, true, false},
      {"", server, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReleaseAddress::allowed(QUrl(QString::fromLatin1(c.url)), c.server, c.allowHttp),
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
  QFile(folder.filePath("rel.tar.gz")).open(QIODevice::WriteOnly);
  EXPECT_EQ(ReleaseAddress::freeDownloadPath(dir.path(), "rel.tar.gz"),
            folder.filePath("rel 2.tar.gz"));
  QFile::link(folder.filePath("nowhere"), folder.filePath("link.bin"));  // dangling
  EXPECT_EQ(ReleaseAddress::freeDownloadPath(dir.path(), "link.bin"),
            folder.filePath("link 2.bin"));
}

TEST(DownloadFolder, IsTheDesktopUnlessTheDesktopIsTheHome) {
  QTemporaryDir root;
  const QDir top(root.path());
  const QString home = top.filePath("home");
  const QString desktop = top.filePath("home/Desktop");
  QDir().mkpath(desktop);
  QFile::link(home, top.filePath("home-link"));
  const QString own = QDir(home).filePath("Arabic Kalvo Downloads");
  const std::pair<QString, QString> cases[] = {
      {desktop, desktop},
      {home, own},
      {home + "/", QDir(home + "/").filePath("Arabic Kalvo Downloads")},
      {home + "/.", QDir(home + "/.").filePath("Arabic Kalvo Downloads")},
      {top.filePath("home-link"),
       QDir(top.filePath("home-link")).filePath("Arabic Kalvo Downloads")},
      {"", own},
  };
  for (const auto& [desk, expected] : cases) {
    EXPECT_EQ(DownloadFolder::forReleases(desk, home), expected) << qPrintable(desk);
  }
}

TEST(TransferFailure, SaysWhatHappened) {
  using K = TransferFailure::Kind;
  const std::pair<TransferFailure, const char*> cases[] = {
      {{K::Connection, 102}, "Error ! \n102, Can't connect to Internet"},
      {{K::Connection, 401}, "Error ! \n401,Can't connect to Internet"},
      {{K::HttpStatus, 404}, "Error ! \nHTTP status 404: the update server did not send the file."},
      {{K::HttpStatus, 401}, "Error ! \nHTTP status 401: the update server did not send the file."},
      {{K::TooLarge, 512LL * 1048576},
       "Error ! \nThe file on the update server is larger than 512.00 MB, the most Arabic Kalvo "
       "accepts."},
      {{K::LongerThanAnnounced, 0},
       "Error ! \nThe update server sent more than the size it announced."},
      {{K::DiskFull, 0}, "Error ! \nThere is not enough free space on the disk for the file."},
      {{K::WriteFailed, 0}, "Error ! \nThe file could not be written to the disk."},
  };
  for (const auto& [failure, text] : cases) {
    EXPECT_EQ(failure.text(), QString::fromLatin1(text)) << text;
    EXPECT_EQ(failure.aboutTheDisk(),
              failure.kind == K::DiskFull || failure.kind == K::WriteFailed);
  }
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

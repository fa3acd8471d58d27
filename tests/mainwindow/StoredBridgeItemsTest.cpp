// The bridge's stored items decode back to the plain sources they were made from, and the
// encoder's forms invert the decoding chains for any content.
#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>

#include "engine/tables/ScrambleModule.h"
#include "mainwindow/AppleScriptModule.h"
#include "mainwindow/StoredBridgeItems.h"
#include "storage/desktop/ClipboardPayload.h"
#include "storage/desktop/ResourceLocator.h"
#include "tools/StoredEncoding.h"

namespace {

// Reads one plain source file from the folder named by AK_BRIDGE_PLAIN_DIR. A file that will not
// open fails the test but still returns empty bytes, so callers check for emptiness.
QByteArray plainSource(const char* name) {
  QFile file(QStringLiteral(AK_BRIDGE_PLAIN_DIR "/") + QString::fromLatin1(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// The key the stored items are built with: the build's two pieces joined in order.
std::string buildKey() {
  ScrambleModule::SetKeyPiecesFromBuild();
  return (ScrambleModule::KeyPiece1 + ScrambleModule::KeyPiece2).toStdString();
}

class StoredBridgeItems : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts with the build's key pieces loaded and no cached payload; TearDown clears
    // the cache again so it cannot carry over into other tests.
    ScrambleModule::SetKeyPiecesFromBuild();
    ResourceLocator::setResourcesFolder(QString());
    ClipboardPayload::forgetForTests();
  }
  void TearDown() override { ClipboardPayload::forgetForTests(); }
};

TEST_F(StoredBridgeItems, EachBuiltInItemDecodesToItsSource) {
  const QByteArray script = plainSource("EnablingScript.applescript");
  ASSERT_FALSE(script.isEmpty());
  EXPECT_EQ(AppleScriptModule::GetAppleScript(AppleScriptModule::StoredEnablingScript),
            QString::fromUtf8(script));

  EXPECT_EQ(AppleScriptModule::PayloadTypeName(AppleScriptModule::StoredPayloadType),
            QString::fromUtf8(plainSource("PayloadType.txt").trimmed()));

  // The payload file in the build's Resources folder, as the program reads it.
  const QByteArray stored = clpDataSml();
  const QByteArray payload = plainSource("Payload.txt");
  ASSERT_FALSE(stored.isEmpty());
  // The stored payload must differ from its source, yet unscramble back to it byte for byte.
  EXPECT_NE(stored, payload);
  EXPECT_EQ(ScrambleModule::DoUnscramble(stored), payload);
}

// Lines of 76 base64 characters: two carriage returns between the script's lines, one between
// the type name's.
TEST_F(StoredBridgeItems, StoredTextsAreBase64InLinesOf76) {
  const struct {
    std::string_view stored;
    std::string_view separator;
  } items[] = {{AppleScriptModule::StoredEnablingScript, "\r\r"},
               {AppleScriptModule::StoredPayloadType, "\r"}};
  for (const auto& item : items) {
    std::string_view rest = item.stored;
    // At least one separator is required, so a single unbroken line fails.
    ASSERT_NE(rest.find(item.separator), std::string_view::npos) << "one line only";
    // Walks line by line: each line before a separator must be exactly 76 characters with no
    // carriage return, and the last one from 1 to 76.
    while (!rest.empty()) {
      const size_t end = rest.find(item.separator);
      const std::string_view line = rest.substr(0, end);
      if (end == std::string_view::npos) {
        EXPECT_LE(line.size(), 76u);
        EXPECT_GT(line.size(), 0u);
        break;
      }
      EXPECT_EQ(line.size(), 76u);
      EXPECT_EQ(line.find('\r'), std::string_view::npos);
      // Skips the line and its whole separator: two characters for the script, one for the type
      // name.
      rest.remove_prefix(end + item.separator.size());
    }
  }
}

TEST(StoredBridgeEncoding, EveryChainInvertsTheEncoderOnAnyContent) {
  const std::string key = buildKey();
  std::string random(3000, '\0');
  // 3000 random bytes cover values that no text would contain.
  for (char& c : random) c = static_cast<char>(QRandomGenerator::global()->bounded(256));
  const std::string contents[] = {
      "x",
      "tell application \"Finder\"\r\treturn 1\rend tell\r",
      "\xd8\xa7\xd8\xb7\xd8\xa8\xd8\xb9 \xd9\x87\xd9\x86\xd8\xa7\n",  // UTF-8 Arabic
      std::string(5000, 'a'),
      random,
  };
  for (const std::string& plain : contents) {
    SCOPED_TRACE(plain.substr(0, 20));
    const QByteArray bytes(plain.data(), static_cast<qsizetype>(plain.size()));
    EXPECT_EQ(AppleScriptModule::GetAppleScript(StoredEncoding::encodeScript(plain, key)),
              QString::fromUtf8(bytes));
    const std::string enciphered = StoredEncoding::encipherBytes(plain, key);
    EXPECT_EQ(ScrambleModule::DoUnscramble(
                  QByteArray(enciphered.data(), static_cast<qsizetype>(enciphered.size()))),
              bytes);
    // The type name is checked only for contents under 200 bytes that survive a UTF-8 round trip,
    // so the 5000-byte run is left out, and so are the random bytes unless they happen to pass.
    if (plain.size() < 200 && QString::fromUtf8(bytes).toUtf8() == bytes) {
      EXPECT_EQ(AppleScriptModule::PayloadTypeName(StoredEncoding::encodeTypeName(plain, key)),
                QString::fromUtf8(bytes));
    }
  }
}

TEST(StoredBridgeEncoding, TextsThatDoNotDecodeGiveAnEmptyScript) {
  const std::string key = buildKey();
  const std::string notGzip =
      StoredEncoding::base64Lines(StoredEncoding::encodeHexItem("abc", key));
  // An empty text, one that is not base64, and well-formed base64 whose decoded item is not gzip
  // all give an empty script.
  for (const std::string& stored : {std::string(), std::string("!!!"), notGzip})
    EXPECT_TRUE(AppleScriptModule::GetAppleScript(stored).isEmpty()) << stored;
}

}  // namespace

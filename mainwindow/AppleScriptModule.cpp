#include "mainwindow/AppleScriptModule.h"

#include "core/Globals.h"
#include "engine/tables/KeyCodeSystemModule.h"
#include "engine/tables/ScrambleModule.h"
#include "mainwindow/StoredBridgeItems.h"
#include "storage/settings/ZipModule.h"

namespace AppleScriptModule {

namespace {
std::string_view view(const QByteArray& bytes) {
  return std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()));
}
}  // namespace

Platform::ScriptResult RunAppleScript(const QString& source) {
  return Platform::scriptHost().compileAndRun(source);
}

QString GetAppleScript(std::string_view stored) {
  const QByteArray compressed = ScrambleModule::decodeBase64Lines(stored);
  const QByteArray item = ZipModule::GZipStringReadMBS(compressed);
  const QByteArray base64 = ScrambleModule::Decrypt(view(item));
  return QString::fromUtf8(QByteArray::fromBase64(base64));
}

bool IsIllustratorRunning() {
  const Platform::ScriptResult outcome = Platform::scriptHost().compileAndRun(RunningCheckScript);
  return outcome.ran && outcome.result == QStringLiteral("1");
}

QString PayloadTypeName(std::string_view stored) {
  const QString base64 = QString::fromStdU32String(KeyCodeSystemModule::DecodeKeys(stored));
  return QString::fromUtf8(QByteArray::fromHex(QByteArray::fromBase64(base64.toLatin1())));
}

bool SetClipQV(const QByteArray& data) {
  try {
    const QByteArray payload = ScrambleModule::DoUnscramble(data);
    const QString type = PayloadTypeName(StoredPayloadType);
    // An empty payload or type would leave the enabling script nothing to find.
    if (!payload.isEmpty() && !type.isEmpty() &&
        Platform::scriptHost().placePrivateData(type, payload))
      return true;
  } catch (...) {
  }
  Globals::Messages(QStringLiteral("Unknown Error occured"));
  return false;
}

void ShowPrefScript() { Platform::scriptHost().openInputSourceSettings(InputSourceSettingsScript); }

}  // namespace AppleScriptModule

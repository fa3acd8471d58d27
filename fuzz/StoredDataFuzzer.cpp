// The stored-data decoder: code fields, hexadecimal items, base64 lines and the whole decode.
#include <string_view>

#include "engine/tables/KeyCodeSystemModule.h"
#include "engine/tables/ScrambleModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool keys = (ScrambleModule::SetKeyPiecesFromBuild(), true);
  (void)keys;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)ScrambleModule::DoKUnScaramble(text);
  (void)ScrambleModule::Decrypt(text);
  (void)ScrambleModule::decodeBase64Lines(text);
  (void)ScrambleModule::DoUnscramble(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
  (void)KeyCodeSystemModule::DecodeKeys(text);
  return 0;
}

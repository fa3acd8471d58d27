#pragma once
// Helpers of the engine tests: stored lists made from plain text with the build's key, the
// program's tables set up from the built-in lists, the sentence files and the export over them.
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <string>

#include "engine/export/EngineSetup.h"
#include "engine/export/ExportModule.h"
#include "engine/tables/KeyCodeSystemModule.h"
#include "engine/tables/ScrambleModule.h"
#include "tools/StoredEncoding.h"

namespace EngineTest {

inline std::string buildKey() {
  return (ScrambleModule::KeyPiece1 + ScrambleModule::KeyPiece2).toStdString();
}

// The stored form of a plain text under the build's key.
inline std::string stored(std::u32string_view plain) {
  ScrambleModule::SetKeyPiecesFromBuild();
  return StoredEncoding::encodeText(plain, buildKey());
}

// A fresh set of tables from the built-in lists (ligatures: the 11 default rows).
inline const KeyCodeSystemModule::EngineTables& builtInTables() {
  static const KeyCodeSystemModule::EngineTables tables = [] {
    ScrambleModule::SetKeyPiecesFromBuild();
    KeyCodeSystemModule::EngineTables t;
    KeyCodeSystemModule::SetupArabicCodeDicts(t, KeyCodeSystemModule::StoredLists::builtIn(),
                                              false);
    return t;
  }();
  return tables;
}

// Code points as hex, so a failed comparison shows which character differs.
inline std::string hex(const std::u32string& text) {
  std::string out;
  for (const char32_t c : text) {
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, "%s%04X", out.empty() ? "" : " ",
                  static_cast<unsigned>(c));
    out += buffer;
  }
  return out;
}

// The non-empty lines of a sentence file in the test data folder; none when it cannot be read.
inline QStringList sentences(const char* name) {
  QFile file(QStringLiteral(AK_ENGINE_TEST_DATA "/") + QString::fromLatin1(name));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// A text converted for an export code over the built-in tables, with Mac mode's line break.
inline std::u32string exported(std::u32string_view text, int code, int numbers = 0) {
  return ExportModule::ConvertForExport(builtInTables(), text, code, numbers, U"\r");
}

}  // namespace EngineTest

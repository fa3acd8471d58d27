/*
 * Holds the settings dictionaries and converts between a dictionary and its stored text through a
 * pair of temporary files. Going out, the dictionary is written as typed text to one file,
 * compressed into the second and read back as base64 lines. Coming back, the lines are decoded
 * into one file and decompressed into the other before parsing. A TempPair owns both names and
 * removes the files when it goes out of scope, on return or throw.
 */
#include "storage/settings/JobGlobals.h"

#include <QFile>

#include "core/Errors.h"
#include "core/Globals.h"
#include "core/RandomNames.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/DictionaryModule.h"
#include "storage/settings/StoredText.h"
#include "storage/settings/ZipModule.h"

namespace JobGlobals {

SettingsDictPtr Preferences;
SettingsDictPtr LocalSettings;
SettingsDictPtr AdminSettings;
SettingsDictPtr DocumentSettingsDictionary;
SettingsDictPtr MasterItemSettings;
SettingsDictPtr TempDictionary;
SettingsDictPtr DebugDict;

namespace {

// The two temporary files of one conversion, removed whatever happens.
struct TempPair {
  QString input;
  QString output;
  // The names stay empty unless drawTempPair succeeded, so nothing unrelated is removed.
  ~TempPair() {
    if (!output.isEmpty()) QFile::remove(output);
    if (!input.isEmpty()) QFile::remove(input);
  }
};

// A free base name in the temporary folder for which neither base + "i" nor base + "o" exists.
bool drawTempPair(TempPair& pair, const std::function<QString()>& makeBase) {
  if (DatabaseGlobal::TempFolder.isEmpty()) throw NilObjectError("no temporary folder");
  // Up to 100 bases are drawn. A base is kept only when freshPath gives a path for both suffixes;
  // otherwise the pair stays empty and the loop draws again.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString base = makeBase();
    const QString in = RandomNames::freshPath(
        DatabaseGlobal::TempFolder, [&] { return base + "i"; }, 1);
    const QString out = RandomNames::freshPath(
        DatabaseGlobal::TempFolder, [&] { return base + "o"; }, 1);
    if (!in.isEmpty() && !out.isEmpty()) {
      pair.input = in;
      pair.output = out;
      return true;
    }
  }
  return false;
}

QString elevenDigitBase() {
  // Zero-padded to 11 digits: 42 gives "00000000042", so the files are "00000000042i" and
  // "00000000042o".
  return QStringLiteral("%1").arg(RandomNames::number(0, 10000000), 11, 10, QLatin1Char('0'));
}

QString kalvoBase() {
  // The width is a minimum: 42 gives "Kalvo0000042", while an eight-digit value would keep all
  // eight digits.
  return QStringLiteral("Kalvo%1").arg(RandomNames::number(0, 10000000), 7, 10, QLatin1Char('0'));
}

SettingsDictPtr dictionaryNamed(const QString& name) {
  if (name == u"Preferences") return Preferences;
  if (name == u"AdminSettings") return AdminSettings;
  if (name == u"LocalSettings") return LocalSettings;
  if (name == u"MasterItemSettings") return MasterItemSettings;
  if (name == u"DocumentSettingsDictionary") return DocumentSettingsDictionary;
  if (name == u"TempDictionary") return TempDictionary;
  return nullptr;
}

bool isKnownName(const QString& name) {
  static const QStringList names{"Preferences",
                                 "AdminSettings",
                                 "LocalSettings",
                                 "MasterItemSettings",
                                 "DocumentSettingsDictionary",
                                 "TempDictionary"};
  return names.contains(name);
}

QString convertToStored(const SettingsDictPtr& dictionary) {
  TempPair temp;
  if (!drawTempPair(temp, elevenDigitBase)) throw IOError("no free temporary name");
  // A null dictionary ends here with empty text and no report; a failed write is reported by
  // DictionerytoString itself.
  if (!DictionaryModule::DictionerytoString(dictionary, temp.input)) return {};
  if (!ZipModule::DoCompress(temp.input, temp.output)) return {};
  QFile packed(temp.output);
  if (!packed.open(QIODevice::ReadOnly)) throw IOError("cannot read the compressed settings");
  const QByteArray bytes = packed.readAll();
  packed.close();
  // Empty packed bytes also give empty text, which callers treat as a failed conversion.
  if (bytes.isEmpty()) return {};
  return StoredText::toBase64Lines(bytes);
}

}  // namespace

QString ConvertDicttoString(const QString& name) {
  // An unknown name returns empty text without any report.
  if (!isKnownName(name)) return {};
  try {
    return convertToStored(dictionaryNamed(name));
  } catch (...) {
    Globals::ReportCaught("Kal Engine-001");
    return {};
  }
}

QString ConvertDicttoStringDict(const SettingsDictPtr& dictionary) {
  try {
    return convertToStored(dictionary);
  } catch (...) {
    Globals::ReportCaught("Kal Engine-001");
    return {};
  }
}

SettingsDictPtr ConvertStringtoDictionery(const QString& text) {
  try {
    auto dictionary = makeSettingsDict();
    TempPair temp;
    if (!drawTempPair(temp, kalvoBase)) throw IOError("no free temporary name");
    {
      QFile packed(temp.input);
      if (!packed.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw IOError("cannot create a temporary file");
      const QByteArray bytes = StoredText::fromBase64Lines(text);
      if (packed.write(bytes) != bytes.size() || !packed.flush())
        throw IOError("cannot write a temporary file");
    }
    // A text that does not decompress leaves the new dictionary empty.
    if (ZipModule::DoDeCompress(temp.input, temp.output))
      DictionaryModule::StringtoDictionary(dictionary, temp.output);
    return dictionary;
  } catch (...) {
    Globals::ReportCaught("Kal Engine-002");
    return nullptr;
  }
}

}  // namespace JobGlobals

/*
 * Reads single settings from the preferences and local-settings dictionaries, and moves a whole
 * dictionary to and from a file as TypedLineText's typed line text. Every failure inside a try is
 * reported through Globals::ReportCaught under the function's own code and becomes an empty or
 * false result.
 */
#include "storage/settings/DictionaryModule.h"

#include <QFile>
#include <QFileInfo>

#include "core/Errors.h"
#include "core/Globals.h"
#include "storage/settings/JobGlobals.h"
#include "storage/settings/TypedLineText.h"

namespace DictionaryModule {
namespace {

SettingValue lookUp(const SettingsDictPtr& dictionary, const QString& key, const char* code) {
  try {
    const SettingsDict& dict = Errors::requireObject(dictionary, "settings dictionary");
    // A missing key gives empty text; only a null dictionary reaches the catch and returns no
    // value.
    if (dict.hasKey(key)) return dict.value(key);
    return QString();
  } catch (...) {
    Globals::ReportCaught(code);
    return std::monostate{};
  }
}

}  // namespace

SettingValue GetvaluefromPreferences(const QString& key) {
  return lookUp(JobGlobals::Preferences, key, "Dict Engine-005");
}

SettingValue GetvaluefromLocalSettings(const QString& key) {
  return lookUp(JobGlobals::LocalSettings, key, "Dict Engine-003");
}

bool DictionerytoString(const SettingsDictPtr& dictionary, const QString& file) {
  if (!dictionary || file.isEmpty()) return false;
  try {
    QFile out(file);
    // NewOnly refuses an existing file, so callers must pass a fresh name.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
      throw IOError("cannot create " + file.toStdString());
    const QByteArray text = TypedLineText::write(*dictionary);
    if (out.write(text) != text.size() || !out.flush())
      throw IOError("cannot write " + file.toStdString());
    out.close();
    return out.error() == QFileDevice::NoError;
  } catch (...) {
    Globals::ReportCaught("Dict Engine-001");
    return false;
  }
}

bool StringtoDictionary(const SettingsDictPtr& dictionary, const QString& file) {
  if (!dictionary) return false;
  try {
    if (file.isEmpty()) throw NilObjectError("no file");
    // A missing file returns false with no report, unlike an empty name, which throws and is
    // reported.
    if (!QFileInfo::exists(file)) return false;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) throw IOError("cannot open " + file.toStdString());
    TypedLineText::read(in.readAll(), *dictionary);
    return true;
  } catch (...) {
    Globals::ReportCaught("Dict Engine-011");
    return false;
  }
}

}  // namespace DictionaryModule

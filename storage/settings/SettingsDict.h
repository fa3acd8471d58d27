#pragma once
// A settings dictionary: text keys to setting values, enumerable by index. Keys compare exactly
// (letter case counts). Dictionaries are shared by reference; a JobGlobals global holds one, and
// replacing the global replaces the whole object.
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/SettingValue.h"

class SettingsDict {
 public:
  bool hasKey(const QString& key) const { return values_.contains(key); }
  // The stored value, or no value (std::monostate) for a missing key. Never adds the key.
  SettingValue value(const QString& key) const { return values_.value(key); }
  void set(const QString& key, SettingValue value);
  void set(const QString& key, const char* text) {
    set(key, SettingValue(QString::fromUtf8(text)));
  }
  bool remove(const QString& key);
  void clear();

  int count() const { return static_cast<int>(keys_.size()); }
  // The key at an index from 0 to count() - 1; throws the out-of-bounds kind outside that range.
  QString keyAt(int index) const;
  const QStringList& keys() const { return keys_; }

  bool operator==(const SettingsDict& other) const;  // same entries, order ignored

 private:
  QStringList keys_;  // enumeration order: the order in which keys were first set
  QHash<QString, SettingValue> values_;
};

using SettingsDictPtr = std::shared_ptr<SettingsDict>;

inline SettingsDictPtr makeSettingsDict() { return std::make_shared<SettingsDict>(); }

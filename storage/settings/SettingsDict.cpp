/*
 * Keeps keys in a list in first-set order beside a hash of values; set appends a key only when it
 * is new, and remove drops it from both.
 */
#include "storage/settings/SettingsDict.h"

#include "core/Errors.h"

void SettingsDict::set(const QString& key, SettingValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    keys_.append(key);
    values_.insert(key, std::move(value));
  } else {
    *it = std::move(value);
  }
}

bool SettingsDict::remove(const QString& key) {
  // The list is touched only when the hash held the key, so the two stay in step.
  if (!values_.remove(key)) return false;
  keys_.removeOne(key);
  return true;
}

void SettingsDict::clear() {
  keys_.clear();
  values_.clear();
}

QString SettingsDict::keyAt(int index) const {
  if (index < 0 || index >= keys_.size())
    throw OutOfBoundsError("settings dictionary index " + std::to_string(index));
  return keys_.at(index);
}

bool SettingsDict::operator==(const SettingsDict& other) const { return values_ == other.values_; }

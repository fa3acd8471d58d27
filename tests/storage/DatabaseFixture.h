#pragma once
// Shared set-up for the database tests: a fresh preferences location, a temporary folder, recorded
// messages, empty settings dictionaries and clear run flags; plus a look at database files through
// SQLCipher directly, independent of the code under test.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

#include "tests/support/RecordingMessageService.h"
#include "tests/support/TempFolder.h"

namespace DatabaseFiles {
// The program's key, as the build settings give it.
QByteArray programKey();
// The names of the tables in an encrypted file (sorted), or nothing when it does not open.
std::optional<QStringList> tables(const QString& file, const QByteArray& key = programKey());
int rowCount(const QString& file, const QString& table);
// The column of the first row; nothing for NULL or no row.
std::optional<QString> firstValue(const QString& file, const QString& table, const QString& column);
// Makes an encrypted database with one table under the given key.
void makeDatabase(const QString& file, const QByteArray& key);
// Runs a statement on the file with the program's key; true on success.
bool execute(const QString& file, const QString& sql);
QByteArray bytes(const QString& file);
void writeBytes(const QString& file, const QByteArray& bytes);
}  // namespace DatabaseFiles

class DatabaseFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString path(const QString& name) const { return home_.path() + "/" + name; }
  QString preferencesFile() const { return path("QVPreferences.ispf"); }
  // A first run: the tables, then the defaults.
  void makePreferences();
  // Makes and fills a new document at the working-copy path.
  QString makeDocument(const QString& name = "Arabic1234567.isdd");
  QStringList messages() { return recorder_->texts(); }

  QTemporaryDir home_;
  ScopedTempFolder temp_;
  int busyTimeout_ = 0;  // the program's, put back after the test's short one
  ScopedRecordingMessages recorder_;
};

// Save and reopen of a document holding 1 MiB of Arabic text, against a baseline of the same bytes
// compressed with zlib at level 9 plus one SQLCipher insert. Goal: the round trip within three
// times the baseline. Prints both figures and their ratio.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "BuildSettings.h"
#include "core/Globals.h"
#include "core/PreferenceProperties.h"
#include "storage/documents/DocumentDatabase.h"
#include "storage/preferences/PreferencesDatabase.h"
#include "storage/settings/DatabaseGlobal.h"
#include "storage/settings/DictionaryModule.h"
#include "storage/settings/JobGlobals.h"

namespace {

// About 1 MiB of UTF-8: words drawn from a small Arabic vocabulary, so it compresses like prose
// rather than like one repeated sentence.
const QString& arabicText() {
  static const QString text = [] {
    const QStringList words =
        QString::fromUtf8(
            "في من على إلى أن هذا التي الذي كان قال بين عن كل بعد مع هذه ذلك عند الله يوم المدينة "
            "الكتاب العربية الحروف الشعر الماء البيت الطريق السماء الأرض الليل النهار القلب العلم")
            .split(u' ');
    QRandomGenerator rng(1105);
    QString out;
    while (out.toUtf8().size() < 1024 * 1024) {
      for (int i = 0; i < 4096; ++i) {
        out += words[rng.bounded(int(words.size()))];
        out += (rng.bounded(12) == 0) ? u'\n' : u' ';
      }
    }
    return out;
  }();
  return text;
}

struct Environment {
  QTemporaryDir dir;
  QString document;
  Environment() {
    Globals::InitialiseRunGlobals();
    DatabaseGlobal::TempFolder = dir.path();
    DatabaseGlobal::LocalDatabaseFolder = dir.path();
    DatabaseGlobal::LocalDatabaseFile = dir.path() + "/" + DatabaseGlobal::LocalDatabaseFileName;
    JobGlobals::Preferences = makeSettingsDict();
    JobGlobals::LocalSettings = makeSettingsDict();
    JobGlobals::AdminSettings = makeSettingsDict();
    PreferenceModule::CreateLocalPreferences(PreferenceModule::LocalPreferencesTableList);
    PreferenceModule::SetLocalDefaults();
    PreferenceProperties::DisplayJobName = QStringLiteral("Untitled Arabic Text*");
    document = dir.path() + "/Arabic1000001.isdd";
    DatabaseGlobal::SetItemDatabaseFile(document);
    PreferenceModule::CreateItemDatabaseFile(PreferenceModule::DocumentTableList, false);
    PreferenceModule::SetDocumentDicDefaults();
    PreferenceModule::SetJobPreferences();
  }
};

Environment& environment() {
  static Environment e;
  return e;
}

// The document steps of a save: the DocumentSettings row, then the document's settings.
bool saveDocument(const QString& text) {
  DatabaseGlobal::GetfromItemDatabase(QStringLiteral("DocumentSettings"));
  const RecordSetPtr row = DatabaseGlobal::ItemRecordSet;
  if (!row || row->rowCount() < 1) return false;
  row->setField(QStringLiteral("JobName"), PreferenceProperties::DisplayJobName);
  row->setField(QStringLiteral("DocText"), text);
  row->setField(QStringLiteral("DicData"),
                JobGlobals::ConvertDicttoStringDict(JobGlobals::Preferences));
  const bool ok = row->update() && DatabaseGlobal::ItemDatabase->commit();
  DatabaseGlobal::CloseAllDatabases();
  return ok && PreferenceModule::SaveItemPreferences();
}

// The document steps of an open: the DocumentSettings row and both dictionaries.
QString openDocument() {
  DatabaseGlobal::GetfromItemDatabase(QStringLiteral("DocumentSettings"));
  const RecordSetPtr row = DatabaseGlobal::ItemRecordSet;
  if (!row || row->rowCount() < 1) return {};
  const QString text = row->field(QStringLiteral("DocText"));
  JobGlobals::DocumentSettingsDictionary =
      JobGlobals::ConvertStringtoDictionery(row->field(QStringLiteral("DicData")));
  DatabaseGlobal::CloseAllDatabases();
  DictionaryModule::LoadDictionaryFromItemDB(QStringLiteral("Preferences"));
  return text;
}

void BM_DocumentSaveAndReopen(benchmark::State& state) {
  Environment& env = environment();
  const QString& text = arabicText();
  for (auto _ : state) {
    if (!saveDocument(text)) state.SkipWithError("save failed");
    if (openDocument() != text) state.SkipWithError("the text did not come back");
  }
  state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
  (void)env;
}
BENCHMARK(BM_DocumentSaveAndReopen)->Unit(benchmark::kMillisecond);

// The same bytes through zlib level 9 and one insert into a keyed database.
void BM_ZlibPlusOneInsert(benchmark::State& state) {
  Environment& env = environment();
  const QByteArray bytes = arabicText().toUtf8();
  const QByteArray file = QFile::encodeName(env.dir.path() + "/baseline.db");
  const QByteArray key = QByteArray(BuildSettings::DatabaseKeyPrefix) +
                         BuildSettings::DatabasePassword + BuildSettings::DatabaseKeySuffix;
  QByteArray packed(int(compressBound(uLong(bytes.size()))), '\0');
  for (auto _ : state) {
    uLongf size = uLongf(packed.size());
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
              reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size()), 9);
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_key(db, key.constData(), int(key.size()));
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS t (b BLOB)", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?)", -1, &stmt, nullptr);
    sqlite3_bind_blob(stmt, 1, packed.constData(), int(size), SQLITE_STATIC);
    if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError("insert failed");
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "DELETE FROM t", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ZlibPlusOneInsert)->Unit(benchmark::kMillisecond);

// Keeps the mean real time of each benchmark for the ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (!run.error_occurred && run.iterations > 0)
        seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto document = reporter.seconds.find("BM_DocumentSaveAndReopen");
  const auto baseline = reporter.seconds.find("BM_ZlibPlusOneInsert");
  if (document != reporter.seconds.end() && baseline != reporter.seconds.end()) {
    const double ratio = document->second / baseline->second;
    std::printf(
        "document save and reopen: %.1f ms; zlib level 9 + one insert: %.1f ms; ratio %.2f "
        "(goal: 3 or less)\n",
        document->second * 1e3, baseline->second * 1e3, ratio);
  }
  benchmark::Shutdown();
  DatabaseGlobal::ReleaseDatabaseGlobals();
  return 0;
}

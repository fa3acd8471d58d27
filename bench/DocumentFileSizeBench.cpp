// The size of a document file against the size of its text after 1, 2 and 10 saves of 1 MiB of
// text, through the program's own Save As and Save, and the time an open of 5 MiB takes. A save
// leaves no free pages, so the file stays close to its text however often it is saved. Counters:
// file_over_text (file bytes per UTF-8 text byte) and free_pages (from the file's decrypted
// header).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "fuzz/FuzzHome.h"
#include "storage/database/PageCipher.h"
#include "storage/documents/DocumentModule.h"
#include "storage/settings/DatabaseGlobal.h"

namespace {

// A home of its own with the program's preferences and the headless services of the fuzz targets
// (keys derived in one round: the rounds change no byte of the file's size).
bool ready() {
  static const bool started = [] {
    FuzzHome::setUp();
    DocumentModule::NewDocumentSettleMs = 0;
    return FuzzHome::openPreferences();
  }();
  return started;
}

// About mib MiB of UTF-8 Arabic words.
QString textOf(int mib) {
  const QString line = QString::fromUtf8("في البيت الكتاب العربية الحروف الشعر الماء الطريق\n");
  const qsizetype lineBytes = line.toUtf8().size();
  return line.repeated(qsizetype(mib) * 1024 * 1024 / lineBytes + 1);
}

const QString& text() {
  static const QString t = textOf(1);
  return t;
}

quint32 freePages(const QString& file) {
  QFile f(file);
  const auto page = f.open(QIODevice::ReadOnly) ? PageCipher::decrypt(f.read(PageCipher::PageSize))
                                                : std::nullopt;
  return page ? qFromBigEndian<quint32>(page->constData() + 36) : ~0u;
}

void BM_DocumentFileSizeAfterSaves(benchmark::State& state) {
  if (!ready()) {
    state.SkipWithError("the preferences did not start");
    return;
  }
  const int saves = int(state.range(0));
  const QString file = FuzzHome::setUp() + QStringLiteral("/Sized.qvdf");
  for (auto _ : state) {
    QFile::remove(file);
    DocumentModule::CreateEmptyDocument();
    FuzzHome::setViewText(text());
    DocumentModule::JobNotSaved = true;
    FuzzHome::answerSaveWith(file);
    if (!DocumentModule::SaveJobAs()) state.SkipWithError("the first save failed");
    for (int i = 1; i < saves; ++i) {
      DocumentModule::JobNotSaved = true;
      if (!DocumentModule::SaveJob()) state.SkipWithError("a save failed");
    }
  }
  const double textBytes = double(text().toUtf8().size());
  state.counters["file_over_text"] = double(QFileInfo(file).size()) / textBytes;
  state.counters["free_pages"] = double(freePages(file));
  state.counters["saves"] = saves;
}
BENCHMARK(BM_DocumentFileSizeAfterSaves)
    ->Arg(1)
    ->Arg(2)
    ->Arg(10)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The open of a sound document of 5 MiB of text (the file checked whole before it is read), from
// the Open command's routine to the text in the window.
void BM_DocumentOpenOfSize(benchmark::State& state) {
  if (!ready()) {
    state.SkipWithError("the preferences did not start");
    return;
  }
  const QString file = FuzzHome::setUp() + QStringLiteral("/Opened.qvdf");
  const QString stored = textOf(int(state.range(0)));
  QFile::remove(file);
  DocumentModule::CreateEmptyDocument();
  FuzzHome::setViewText(stored);
  FuzzHome::answerSaveWith(file);
  if (!DocumentModule::SaveJobAs()) state.SkipWithError("the save failed");
  for (auto _ : state) {
    DocumentModule::JobNotSaved = false;
    if (!DocumentModule::DoOpeningJobfromFinder(file) || FuzzHome::viewText() != stored)
      state.SkipWithError("the open failed");
  }
  state.counters["file_mib"] = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_DocumentOpenOfSize)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  DocumentModule::SetDocumentDetailstoNil();
  DatabaseGlobal::ReleaseDatabaseGlobals();
  return 0;
}

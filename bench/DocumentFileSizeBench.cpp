// The size of a document file against the size of its text after 1, 2 and 10 saves of 1 MiB of
// text, through the program's own Save As and Save. A save leaves no free pages, so the file stays
// close to its text however often it is saved. Counters: file_over_text (file bytes per UTF-8 text
// byte) and free_pages (from the file's decrypted header).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>
#include <memory>

#include "storage/DatabaseGlobal.h"
#include "storage/DialogService.h"
#include "storage/DocumentModule.h"
#include "storage/DocumentView.h"
#include "core/Globals.h"
#include "core/MessageService.h"
#include "storage/PageCipher.h"
#include "storage/PreferenceFolders.h"
#include "storage/PreferenceStartup.h"

namespace {

class PrintedMessages final : public Services::MessageService {
 public:
  void alert(const QString& message, const QString& explanation, Services::AlertIcon) override {
    std::fprintf(stderr, "%s %s\n", qPrintable(message), qPrintable(explanation));
  }
  bool question(const QString&, const QString&) override { return false; }
  int choose(const QString&, const QString&, const QStringList&, int, int cancel) override {
    return cancel;
  }
};

class FixedSaveDialog final : public Services::DialogService {
 public:
  QString openFile(const QString&, const QString&, const QString&) override { return {}; }
  QString saveFile(const QString&, const QString&, const QString&, const QString&,
                   const QString&) override {
    return answer;
  }
  QString answer;
};

class TextView final : public DocumentView {
 public:
  void Show() override {}
  void Hide() override {}
  void SetTitle(const QString& t) override { title = t; }
  QString Title() const override { return title; }
  QString Text() const override { return text; }
  void SetText(const QString& t) override { text = t; }
  void UpdateDisplay(const QString& t) override { text = t; }
  void ResetUndoEngine() override {}
  void SetWrapPosition(int32_t) override {}
  void SetProxyFile(const QString&) override {}
  void SetModifiedMark(bool) override {}
  bool ClosingDocument() override { return false; }
  QString title, text;
};

// A home of its own with the program's preferences, and the headless services.
struct Home {
  QTemporaryDir dir;
  std::shared_ptr<FixedSaveDialog> dialog = std::make_shared<FixedSaveDialog>();
  TextView view;
  bool ready = false;
  Home() {
    for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
      const QString path = dir.filePath(QString::fromLatin1(var).toLower());
      QDir().mkpath(path);
      qputenv(var, path.toLocal8Bit());
    }
    Globals::InitialiseRunGlobals();
    PreferenceModule::InitializeDictionaries();
    Services::setMessageService(std::make_shared<PrintedMessages>());
    Services::setDialogService(dialog);
    DocumentModule::setView(&view);
    DocumentModule::NewDocumentSettleMs = 0;
    ready = PreferenceModule::OpenPreferences();
  }
};

Home& home() {
  static Home h;
  return h;
}

// About 1 MiB of UTF-8 Arabic words.
const QString& text() {
  static const QString t = [] {
    const QString line = QString::fromUtf8("في البيت الكتاب العربية الحروف الشعر الماء الطريق\n");
    QString out;
    while (out.toUtf8().size() < 1024 * 1024) out += line;
    return out;
  }();
  return t;
}

quint32 freePages(const QString& file) {
  QFile f(file);
  const auto page = f.open(QIODevice::ReadOnly) ? PageCipher::decrypt(f.read(PageCipher::PageSize))
                                                : std::nullopt;
  return page ? qFromBigEndian<quint32>(page->constData() + 36) : ~0u;
}

void BM_DocumentFileSizeAfterSaves(benchmark::State& state) {
  Home& h = home();
  if (!h.ready) {
    state.SkipWithError("the preferences did not start");
    return;
  }
  const int saves = int(state.range(0));
  const QString file = h.dir.filePath(QStringLiteral("Sized.qvdf"));
  for (auto _ : state) {
    QFile::remove(file);
    DocumentModule::CreateEmptyDocument();
    h.view.text = text();
    DocumentModule::JobNotSaved = true;
    h.dialog->answer = file;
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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  DocumentModule::SetDocumentDetailstoNil();
  DatabaseGlobal::ReleaseDatabaseGlobals();
  return 0;
}

#include "fuzz/FuzzHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "core/Globals.h"
#include "core/MessageService.h"
#include "storage/database/EncryptedDatabase.h"
#include "storage/desktop/DialogService.h"
#include "storage/documents/DocumentView.h"
#include "storage/preferences/PreferenceFolders.h"
#include "storage/preferences/PreferenceStartup.h"
#include "storage/settings/DatabaseGlobal.h"

namespace {

class DroppedMessages final : public Services::MessageService {
 public:
  void alert(const QString&, const QString&, Services::AlertIcon) override {}
  bool question(const QString&, const QString&) override { return false; }
  int choose(const QString&, const QString&, const QStringList&, int, int cancelIndex) override {
    return cancelIndex;
  }
};

class FixedDialogs final : public Services::DialogService {
 public:
  QString openFile(const QString&, const QString&, const QString&) override { return {}; }
  QString saveFile(const QString&, const QString&, const QString&, const QString&,
                   const QString&) override {
    return answer;
  }
  QString answer;
};

class TextOnlyView final : public DocumentView {
 public:
  void Show() override {}
  void Hide() override {}
  void SetTitle(const QString& t) override { title = t; }
  QString Title() const override { return title; }
  QString Text() const override { return text; }
  void SetText(const QString& t) override { text = t; }
  void UpdateDisplay(const QString& t) override {
    if (!t.isEmpty()) text = t;
  }
  void ResetUndoEngine() override {}
  void SetWrapPosition(int32_t) override {}
  void SetProxyFile(const QString&) override {}
  void SetModifiedMark(bool) override {}
  bool ClosingDocument() override { return false; }
  QString title, text;
};

std::shared_ptr<FixedDialogs> dialogs;
TextOnlyView* view = nullptr;

}  // namespace

namespace FuzzHome {

const QString& setUp() {
  static const QString home = [] {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    static QTemporaryDir dir;
    for (const char* var :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
      const QString path = dir.path() + "/" + QString::fromLatin1(var).toLower();
      QDir().mkpath(path);
      QFile::setPermissions(
          path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
      qputenv(var, path.toLocal8Bit());
    }
    EncryptedDatabase::KeyDerivationRounds = 1;
    Globals::InitialiseRunGlobals();
    PreferenceModule::InitializeDictionaries();
    Services::setMessageService(std::make_shared<DroppedMessages>());
    dialogs = std::make_shared<FixedDialogs>();
    Services::setDialogService(dialogs);
    view = new TextOnlyView;
    DocumentModule::setView(view);
    DatabaseGlobal::TempFolder = dir.path() + "/tmp";
    QDir().mkpath(DatabaseGlobal::TempFolder);
    return dir.path();
  }();
  return home;
}

bool openPreferences() {
  setUp();
  return PreferenceModule::OpenPreferences();
}

QString viewText() { return view ? view->text : QString(); }
void setViewText(const QString& text) {
  if (view) view->text = text;
}
void answerSaveWith(const QString& path) {
  if (dialogs) dialogs->answer = path;
}

}  // namespace FuzzHome

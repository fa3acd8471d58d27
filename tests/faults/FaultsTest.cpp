// Faults that must lose nothing: a save killed at random moments, damaged document and
// preferences files, writes that cannot succeed, and a save onto a full disk.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QMap>
#include <QProcess>
#include <QThread>
#include <cerrno>
#include <random>

#include "core/DocumentState.h"
#include "storage/database/QuotedPath.h"
#include "storage/documents/DocumentModule.h"
#include "storage/preferences/PreferenceStartup.h"
#include "storage/settings/DatabaseGlobal.h"
#include "tests/faults/SaveGenerations.h"
#include "tests/storage/DocumentFixture.h"

namespace {

using namespace DocumentModule;

// Every file under the folder with a digest of its bytes, leaving out the program's temporary
// folder (its own scratch space, emptied at start-up).
QMap<QString, QByteArray> filesUnder(const QString& folder) {
  QMap<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (path.contains(QStringLiteral("/TempFolder/"))) continue;
    QFile f(path);
    files[path] = f.open(QIODevice::ReadOnly)
                      ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                      : QByteArray("unreadable");
  }
  return files;
}

// The paths added, removed or changed between two listings.
QString changes(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after) {
  QStringList paths;
  for (auto it = before.begin(); it != before.end(); ++it)
    if (after.value(it.key()) != it.value()) paths << it.key();
  for (auto it = after.begin(); it != after.end(); ++it)
    if (!before.contains(it.key())) paths << it.key();
  return paths.join(QStringLiteral(", "));
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// The ways a file is damaged: cut short or with one byte flipped.
struct Damage {
  const char* name;
  QByteArray (*apply)(QByteArray);
};
const Damage kDamages[] = {
    {"emptied", [](QByteArray) { return QByteArray(); }},
    {"cut to 100 bytes", [](QByteArray b) { return b.left(100); }},
    {"cut in half", [](QByteArray b) { return b.left(b.size() / 2); }},
    {"last byte cut", [](QByteArray b) { return b.left(b.size() - 1); }},
    {"salt byte flipped", [](QByteArray b) { return b[3] = char(b[3] ^ 0x40), b; }},
    {"middle byte flipped",
     [](QByteArray b) { return b[b.size() / 2] = char(b[b.size() / 2] ^ 1), b; }},
    {"last byte flipped",
     [](QByteArray b) { return b[b.size() - 1] = char(b[b.size() - 1] ^ 0x80), b; }},
};

class FaultsTest : public DocumentFixture {};

TEST_F(FaultsTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewText) {
  const QString letter = newSavedDocument("Letter.qvdf", SaveGenerations::text(0));
  SetDocumentDetailstoNil();
  DatabaseGlobal::CloseAllDatabases();

  std::mt19937 random(21);
  std::uniform_int_distribution<int> pauseMs(0, 40), wholeSaves(0, 2);
  int newer = 0;
  for (int kill = 0; kill < 100; ++kill) {
    QProcess child;
    child.start(QStringLiteral(AK_SAVE_LOOP_HELPER), {letter});
    ASSERT_TRUE(child.waitForStarted(60000));
    // Some kills come after whole saves, each at a random moment of the save that follows.
    const int saves = wholeSaves(random);
    QByteArray out;
    while (!out.contains("saving") || out.count("saved\n") < saves) {
      ASSERT_TRUE(child.waitForReadyRead(60000))
          << "the child stopped: " << child.readAllStandardError().toStdString();
      out += child.readAllStandardOutput();
    }
    QThread::msleep(static_cast<unsigned long>(pauseMs(random)));
    child.kill();  // SIGKILL
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_NE(child.exitStatus(), QProcess::NormalExit)
        << "the child stopped by itself with " << child.exitCode();

    ASSERT_TRUE(OpenJob(letter)) << "kill " << kill;
    const int generation = SaveGenerations::generationOf(view->text);
    ASSERT_GE(generation, 0) << "kill " << kill << ": a broken text of " << view->text.size()
                             << " characters";
    if (generation > 0) ++newer;
    SetDocumentDetailstoNil();
    DatabaseGlobal::CloseAllDatabases();
  }
  EXPECT_GT(newer, 0) << "no kill came after a complete save";
  // Only the document is in its folder: no half-written sibling stays behind.
  EXPECT_EQ(QDir(documents()).entryList(QDir::Files), QStringList{QStringLiteral("Letter.qvdf")});
}

TEST_F(FaultsTest, ADamagedDocumentIsRefusedWithAMessageAndChangesNothingOnDisk) {
  const QString good = newSavedDocument("Good.qvdf", QStringLiteral("good text"));
  const QString letter = newSavedDocument("Letter.qvdf", QStringLiteral("letter text"));
  const QByteArray saved = bytesOf(letter);
  SetDocumentDetailstoNil();
  DatabaseGlobal::CloseAllDatabases();
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    writeBytes(letter, damage.apply(saved));
    const auto before = filesUnder(home.path());
    messages->recorded.clear();

    // A damaged byte that no read reaches (the unused end of the last page) may go unnoticed;
    // then the whole text must be there. Otherwise the file is refused with a message.
    if (DoOpeningJobfromFinder(letter)) {
      EXPECT_EQ(view->text, QStringLiteral("letter text"));
      SetDocumentDetailstoNil();
    } else {
      EXPECT_FALSE(messages->recorded.isEmpty());
      EXPECT_FALSE(JobOpened);
    }
    DatabaseGlobal::CloseAllDatabases();
    EXPECT_EQ(changes(before, filesUnder(home.path())).toStdString(), "");

    // The program runs on: another document opens as before.
    ASSERT_TRUE(DoOpeningJobfromFinder(good));
    EXPECT_EQ(view->text, QStringLiteral("good text"));
    SetDocumentDetailstoNil();
    DatabaseGlobal::CloseAllDatabases();
  }
}

TEST_F(FaultsTest, ADamagedPreferencesFileIsReportedAndTheProgramRunsOn) {
  const QString good = newSavedDocument("Good.qvdf", QStringLiteral("good text"));
  SetDocumentDetailstoNil();
  const QString prefs = DatabaseGlobal::LocalDatabaseFile;
  ASSERT_FALSE(prefs.isEmpty());
  resetRun();
  const QByteArray saved = bytesOf(prefs);
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    writeBytes(prefs, damage.apply(saved));
    auto before = filesUnder(home.path());
    messages->recorded.clear();

    // Refused with a message, or (damage where no read reaches) read with its settings whole.
    if (PreferenceModule::OpenPreferences() && messages->recorded.isEmpty())
      EXPECT_EQ(bytesOf(prefs), damage.apply(saved));
    else
      EXPECT_FALSE(messages->recorded.isEmpty());
    DatabaseGlobal::CloseAllDatabases();
    // Nothing but the damaged file itself may change before quitting.
    auto after = filesUnder(home.path());
    before.remove(prefs);
    after.remove(prefs);
    EXPECT_EQ(changes(before, after).toStdString(), "");

    ASSERT_TRUE(DoOpeningJobfromFinder(good));
    EXPECT_EQ(view->text, QStringLiteral("good text"));
    resetRun();
  }
}

TEST_F(FaultsTest, SavingUnderARegularFileFailsAndKeepsTheDocument) {
  const QString letter = newSavedDocument("Letter.qvdf", QStringLiteral("letter text"));
  view->SetText(QStringLiteral("unsaved edit"));
  JobNotSaved = true;
  const QString regular = home.filePath("regular.txt");
  writeBytes(regular, "plain");
  const auto before = filesUnder(documents());

  dialogs->queueAnswer(regular + "/Other.qvdf");
  EXPECT_FALSE(CopyJobtoNewLocation());
  EXPECT_FALSE(messages->recorded.isEmpty());
  EXPECT_EQ(DatabaseGlobal::ItemDatabaseFileoriginal, letter);
  EXPECT_TRUE(JobNotSaved);
  EXPECT_EQ(bytesOf(regular), QByteArray("plain"));
  EXPECT_EQ(changes(before, filesUnder(documents())).toStdString(), "");
  // The edit is still there to be saved where it belongs.
  ASSERT_TRUE(SaveJob());
  SetDocumentDetailstoNil();
  ASSERT_TRUE(DoOpeningJobfromFinder(letter));
  EXPECT_EQ(view->text, QStringLiteral("unsaved edit"));
}

// A small disk of its own (a tmpfs) at a folder, for as long as the object lives. Mounting needs
// root, which the test runs have.
class SmallDisk {
 public:
  SmallDisk(const QString& path, int kib) : path_(path) {
    QDir().mkpath(path);
    const QByteArray options = "size=" + QByteArray::number(kib) + "k,mode=0700";
    mounted_ =
        ::mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0, options.constData()) == 0;
    if (!mounted_) error_ = qt_error_string(errno);
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const QString& error() const { return error_; }
  const QString& path() const { return path_; }
  QString filePath(const QString& name) const { return QDir(path_).filePath(name); }

  // Takes every byte left on the disk but leftKib with a file of its own.
  void fill(int leftKib) {
    const QByteArray block(4096, 'f');
    QFile slack(filePath("slack"));
    ASSERT_TRUE(slack.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    for (int kib = 0; kib < leftKib; kib += 4) ASSERT_EQ(slack.write(block), block.size());
    slack.close();
    QFile filler(filePath("filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    while (filler.write(block) == block.size()) {
    }
    while (filler.write("f", 1) == 1) {
    }
    QFile::remove(slack.fileName());
  }
  void empty() { QFile::remove(filePath("filler")); }

 private:
  QString path_;
  QString error_;
  bool mounted_ = false;
};

// A save onto a full disk says there is no room left, names the disk, leaves the user's file and
// no journal behind, and saves once there is room again: the disk of the working copy (the
// temporary folder), full or with room for the settings text but not for the document's pages,
// and the disk of the user's file.
TEST_F(FaultsTest, ASaveOntoAFullDiskSaysSoAndNamesTheDisk) {
  const QString text = QStringLiteral("نص طويل ").repeated(12000);
  const struct {
    const char* what;
    bool workingCopyOnTheDisk;
    int leftKib;
  } disks[] = {{"the working copy's disk, full", true, 0},
               {"the working copy's disk, room for the settings only", true, 32},
               {"the document's disk, full", false, 0}};
  for (const auto& d : disks) {
    SCOPED_TRACE(d.what);
    const bool workingCopyOnTheDisk = d.workingCopyOnTheDisk;
    SmallDisk disk(home.filePath(QStringLiteral("Disk%1").arg(d.leftKib + workingCopyOnTheDisk)),
                   768);
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs: " << qPrintable(disk.error());
    const QString folder = disk.filePath("Folder");
    QDir().mkpath(folder);

    const QString temp = DatabaseGlobal::TempFolder;
    if (workingCopyOnTheDisk) DatabaseGlobal::TempFolder = folder;
    CreateEmptyDocument();
    view->SetText(QStringLiteral("letter text"));
    const QString letter =
        workingCopyOnTheDisk ? document("Letter.qvdf") : QDir(folder).filePath("Letter.qvdf");
    dialogs->queueAnswer(letter);
    ASSERT_TRUE(CopyJobtoNewLocation());
    ASSERT_TRUE(SaveJob());
    const QString working = DatabaseGlobal::ItemDatabaseFile;
    const QByteArray before = bytesOf(letter);
    const QStringList besideTheLetter = QDir(QFileInfo(letter).path()).entryList(QDir::Files);

    disk.fill(d.leftKib);
    view->SetText(text);
    JobNotSaved = true;
    messages->recorded.clear();
    EXPECT_FALSE(SaveJob());
    ASSERT_EQ(messages->recorded.size(), 1) << qPrintable(messages->texts().join(" | "));
    EXPECT_EQ(messages->recorded[0].message, QStringLiteral("The document could not be saved"));
    const QString full = workingCopyOnTheDisk ? working : letter;
    EXPECT_EQ(messages->recorded[0].explanation,
              "There is no room left on the disk that holds the folder " +
                  quotedPath(QFileInfo(full).absolutePath()) + " (on the disk at " +
                  quotedPath(disk.path()) +
                  "). Make room there and save again. Your changes are still in the window.");
    EXPECT_EQ(bytesOf(letter), before);
    EXPECT_EQ(QDir(QFileInfo(letter).path()).entryList(QDir::Files), besideTheLetter);
    EXPECT_FALSE(QFileInfo::exists(working + "-journal"));
    EXPECT_TRUE(JobNotSaved);

    // Room again: the same document saves, and opens with the text.
    disk.empty();
    messages->recorded.clear();
    EXPECT_TRUE(SaveJob());
    EXPECT_TRUE(messages->recorded.isEmpty()) << qPrintable(messages->texts().join(" | "));
    SetDocumentDetailstoNil();
    ASSERT_TRUE(DoOpeningJobfromFinder(letter));
    EXPECT_EQ(view->text, text);
    SetDocumentDetailstoNil();
    DatabaseGlobal::CloseAllDatabases();
    DatabaseGlobal::TempFolder = temp;
  }
}

}  // namespace

// Which application the desktop would open a file with, over launcher entries and mimeapps.list
// files written by the test, as a desktop installs them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/DesktopApplications.h"

namespace {

using Platform::ApplicationFolders;
using Platform::hasApplicationFor;

const QStringList kPdf{QStringLiteral("application/pdf"), QStringLiteral("application/x-pdf")};

class DesktopApplications : public ::testing::Test {
 public:  // the cases arrange the folders through the fixture
  void SetUp() override {
    folders.applications = {user.filePath("applications"), system.filePath("applications")};
    folders.mimeappsLists = {user.filePath("mimeapps.list"),
                             system.filePath("applications/mimeapps.list")};
  }

  static void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  void entry(QTemporaryDir& where, const QString& name, const QByteArray& lines) {
    write(where.filePath("applications/" + name), "[Desktop Entry]\nType=Application\n" + lines);
  }

  QTemporaryDir user, system;
  ApplicationFolders folders;
};

TEST_F(DesktopApplications, AnInstalledEntryOrAnAssociationFindsAnApplication) {
  struct Case {
    const char* name;
    std::function<void(DesktopApplications&)> arrange;
    bool found;
  };
  const Case cases[] = {
      {"nothing installed", [](auto&) {}, false},
      {"an entry for other types",
       [](auto& t) { t.entry(t.system, "vim.desktop", "MimeType=text/plain;\n"); }, false},
      {"an entry for the type",
       [](auto& t) {
         t.entry(t.system, "viewer.desktop", "MimeType=image/png;application/pdf;\n");
       },
       true},
      {"an entry for the type's alias",
       [](auto& t) { t.entry(t.system, "old.desktop", "MimeType=application/x-pdf\n"); }, true},
      {"a hidden entry",
       [](auto& t) {
         t.entry(t.system, "viewer.desktop", "MimeType=application/pdf;\nHidden=true\n");
       },
       false},
      {"the user's hidden entry hides the system's",
       [](auto& t) {
         t.entry(t.system, "viewer.desktop", "MimeType=application/pdf;\n");
         t.entry(t.user, "viewer.desktop", "Hidden=true\n");
       },
       false},
      {"an added association of an entry in a subfolder",
       [](auto& t) {
         t.entry(t.system, "kde/reader.desktop", "MimeType=text/plain;\n");
         t.write(t.user.filePath("mimeapps.list"),
                 "[Added Associations]\napplication/pdf=kde-reader.desktop;\n");
       },
       true},
      {"a default that is not installed",
       [](auto& t) {
         t.write(t.user.filePath("mimeapps.list"),
                 "[Default Applications]\napplication/pdf=gone.desktop\n");
       },
       false},
      {"a removed association",
       [](auto& t) {
         t.entry(t.system, "viewer.desktop", "MimeType=application/pdf;\n");
         t.write(t.user.filePath("mimeapps.list"),
                 "[Removed Associations]\napplication/pdf=viewer.desktop;\n");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (QTemporaryDir* dir : {&user, &system}) {
      QDir(dir->path()).removeRecursively();
      QDir().mkpath(dir->path());
    }
    c.arrange(*this);
    EXPECT_EQ(hasApplicationFor(kPdf, folders), c.found);
  }
}

TEST_F(DesktopApplications, TheUsersFoldersComeFromTheEnvironment) {
  const QByteArray saved[] = {qgetenv("XDG_DATA_HOME"), qgetenv("XDG_DATA_DIRS"),
                              qgetenv("XDG_CONFIG_HOME"), qgetenv("XDG_CONFIG_DIRS")};
  // The system's MIME database stays in reach, its launcher entries do not.
  ASSERT_TRUE(QFile::link("/usr/share/mime", system.filePath("mime")));
  qputenv("XDG_DATA_HOME", user.path().toLocal8Bit());
  qputenv("XDG_DATA_DIRS", system.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", user.filePath("config").toLocal8Bit());
  qputenv("XDG_CONFIG_DIRS", system.filePath("config").toLocal8Bit());
  const QString guide = user.filePath("Guide.pdf");
  write(guide, "%PDF-1.4\n");

  EXPECT_FALSE(Platform::hasApplicationForFile(guide));
  entry(system, "viewer.desktop", "MimeType=application/pdf;\n");
  EXPECT_TRUE(Platform::hasApplicationForFile(guide));

  const char* names[] = {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"};
  for (int i = 0; i < 4; ++i) qputenv(names[i], saved[i]);
}

}  // namespace

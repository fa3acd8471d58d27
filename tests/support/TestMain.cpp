// The main of every test executable: a headless application, the run globals as start-up sets
// them, a home of its own so that no test touches the user's folders, and under CI no skips.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/Globals.h"
#include "tests/support/SkipsFailUnderCi.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  for (const char* var :
       {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
    const QString dir = home.path() + "/" + QString::fromLatin1(var).toLower();
    QDir().mkpath(dir);
    QFile::setPermissions(dir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv(var, dir.toLocal8Bit());
  }
  const QString desktop = home.path() + "/Desktop";
  QDir().mkpath(desktop);
  qputenv("XDG_DESKTOP_DIR", desktop.toLocal8Bit());

  QApplication app(argc, argv);
  Globals::InitialiseRunGlobals();
  ::testing::InitGoogleTest(&argc, argv);
  SkipsFailUnderCi::installWhenUnderCi();
  return RUN_ALL_TESTS();
}

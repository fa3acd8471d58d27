// The X11 layer against a real X server: a virtual one that the test starts, with its layouts set
// the way a desktop sets them.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>
#include <memory>

#include "platform/X11Keyboard.h"
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace {

using Platform::X11Keyboard;

class X11KeyboardTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty() || QStandardPaths::findExecutable("setxkbmap").isEmpty()) return;
    server = new QProcess;
    // The server picks a free display and writes its number to standard output when ready.
    server->start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
    if (!server->waitForStarted()) return;
    QByteArray number;
    while (!number.contains('\n') && server->waitForReadyRead(30000))
      number += server->readAllStandardOutput();
    if (number.trimmed().isEmpty()) return;
    display = ":" + number.trimmed();
  }

  static void TearDownTestSuite() {
    if (!server) return;
    server->terminate();
    server->waitForFinished();
    delete server;
    server = nullptr;
  }

  void SetUp() override {
    if (display.isEmpty()) GTEST_SKIP() << "no virtual X server here";
  }

  static void setLayouts(const QString& layouts, const QString& variants = QString()) {
    QStringList args{"-display", QString::fromLatin1(display), "-layout", layouts};
    if (!variants.isEmpty()) args << "-variant" << variants;
    ASSERT_EQ(QProcess::execute("setxkbmap", args), 0);
  }

  // Locks a group and the Caps Lock modifier on the core keyboard, as the keys would.
  static void lock(int group, bool capsLock) {
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    auto use = std::unique_ptr<xcb_xkb_use_extension_reply_t, decltype(&std::free)>(
        xcb_xkb_use_extension_reply(connection, xcb_xkb_use_extension(connection, 1, 0), nullptr),
        &std::free);
    ASSERT_TRUE(use && use->supported);
    xcb_xkb_latch_lock_state(connection, XCB_XKB_ID_USE_CORE_KBD, XCB_MOD_MASK_LOCK,
                             capsLock ? XCB_MOD_MASK_LOCK : 0, 1, static_cast<uint8_t>(group), 0, 0,
                             0);
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
  }

  static QProcess* server;
  static QByteArray display;
};

QProcess* X11KeyboardTest::server = nullptr;
QByteArray X11KeyboardTest::display;

TEST_F(X11KeyboardTest, ReadsTheActiveGroupsLayout) {
  struct Row {
    const char* layouts;
    const char* variants;
    int group;
    const char* name;
    const char* identifier;
  };
  const Row rows[] = {
      {"us", "", 0, "U.S.", "00000409"},         {"ara", "mac", 0, "ara(mac)", "ara(mac)"},
      {"us", "intl", 0, "us(intl)", "us(intl)"}, {"ara,us", "mac,", 0, "ara(mac)", "ara(mac)"},
      {"ara,us", "mac,", 1, "U.S.", "00000409"},
  };
  X11Keyboard keyboard(display);
  ASSERT_TRUE(keyboard.isConnected());
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.layouts) + " group " + std::to_string(row.group));
    setLayouts(row.layouts, row.variants);
    lock(row.group, false);
    EXPECT_EQ(keyboard.currentLayoutName(), QString(row.name));
    EXPECT_EQ(keyboard.currentLayoutIdentifier(), QString(row.identifier));
  }
}

TEST_F(X11KeyboardTest, ReadsTheCapsLockState) {
  X11Keyboard keyboard(display);
  ASSERT_TRUE(keyboard.isConnected());
  lock(0, true);
  EXPECT_TRUE(keyboard.capsLockOn());
  lock(0, false);
  EXPECT_FALSE(keyboard.capsLockOn());
}

TEST(X11Keyboard, WithoutAServerItKnowsNothing) {
  X11Keyboard keyboard(":4242");  // no server listens there
  EXPECT_FALSE(keyboard.isConnected());
  EXPECT_FALSE(keyboard.currentLayoutName().has_value());
  EXPECT_FALSE(keyboard.capsLockOn());
}

}  // namespace

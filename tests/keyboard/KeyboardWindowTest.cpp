#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "controls/ArabicTextClass.h"
#include "core/DocumentState.h"
#include "core/Globals.h"
#include "core/MessageService.h"
#include "keyboard/KeyGridClass.h"
#include "keyboard/KeyboardWindow.h"
#include "storage/settings/DictionaryModule.h"
#include "tests/keyboard/KeyGridFixture.h"
#include "tests/support/FakeKeyboard.h"
#include "tests/support/FakeLeftShift.h"

namespace {

namespace Keys = KeyCodeSystemModule;

// Records each alert together with whether the keyboard's timer was still running then.
class TimerWatchingMessages final : public Services::MessageService {
 public:
  void alert(const QString& message, const QString& explanation, Services::AlertIcon) override {
    KeyboardWindow* window = KeyboardWindow::instance();
    alerts << message + " / " + explanation;
    timerRunning << (window && window->Timer1->isActive());
  }
  bool question(const QString&, const QString&) override { return false; }
  int choose(const QString&, const QString&, const QStringList&, int, int cancelIndex) override {
    return cancelIndex;
  }
  QStringList alerts;
  QList<bool> timerRunning;
};

class KeyboardWindowTest : public KeyTablesTest {
 protected:
  void SetUp() override {
    DocumentModule::ResetDocumentState();
    DocumentModule::ArabicInputEnabled = true;
    JobGlobals::LocalSettings = makeSettingsDict();
    Globals::TargetMacOSMode = true;
    useMethod(Keys::MacArabicMethod);
    Services::setMessageService(messages);
  }

  void TearDown() override {
    closeWindow();
    Services::setMessageService(nullptr);
    Globals::TargetMacOSMode = true;
    DocumentModule::ResetDocumentState();
  }

  KeyboardWindow* openWindow() { return KeyboardWindow::Show(nullptr, &area); }

  // Closes the open window and lets its deferred deletion run.
  static void closeWindow() {
    if (KeyboardWindow* window = KeyboardWindow::instance()) window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static int32_t localInt(const char* key) {
    return SettingConvert::toInt32(DictionaryModule::GetvaluefromLocalSettings(key));
  }

  ScopedFakeKeyboard keyboard;
  ScopedLayoutWarning warning;
  ScopedFakeLeftShift shift;
  std::shared_ptr<TimerWatchingMessages> messages = std::make_shared<TimerWatchingMessages>();
  ArabicTextClass area;
};

TEST_F(KeyboardWindowTest, ItOpensSizedToTheKeyboardAndClickedKeysTypeIntoTheTypingArea) {
  KeyboardWindow* window = openWindow();
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Keyboard Assistant");
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
  EXPECT_EQ(window->size(), QSize(774, 166));
  EXPECT_EQ(window->KeyInfoLabel->geometry(), QRect(626, 105, 130, 36));
  EXPECT_EQ(window->Timer1->interval(), 600);
  EXPECT_TRUE(window->Timer1->isActive());

  QTest::mouseMove(window->Canvas1, QPoint(80, 80));  // key 14, s
  EXPECT_EQ(window->Canvas1->model().PressedKeyString, cp(0x0633));
  EXPECT_EQ(area.Text(), QString());
  QTest::mouseClick(window->Canvas1, Qt::LeftButton, Qt::NoModifier, QPoint(80, 80));
  QTest::mouseClick(window->Canvas1, Qt::LeftButton, Qt::NoModifier, QPoint(130, 130));  // x
  EXPECT_EQ(area.Text(), cp(0x0633) + cp(0x0637));
  EXPECT_FALSE(window->KeyInfoLabel->text().isEmpty());

  // Keys typed in the window reach the keyboard; Return goes through the special keys.
  QTest::keyClick(window, 'q');
  QTest::keyClick(window, Qt::Key_Return);
  QTest::keyClick(window, Qt::Key_Backspace);
  QTest::keyClick(window, Qt::Key_Tab);
  EXPECT_EQ(area.Text(), cp(0x0633) + cp(0x0637) + cp(0x0636) + "\t");

  // Showing it again brings the same window to the front.
  EXPECT_EQ(openWindow(), window);
}

TEST_F(KeyboardWindowTest, ItRelabelsWhenTheKeyTablesChange) {
  KeyboardWindow* window = openWindow();
  EXPECT_EQ(window->Canvas1->model().frame().keys[24].label, cp(0x0640));  // key 25, `
  useMethod(Keys::PcArabicMethod);
  EXPECT_EQ(window->Canvas1->model().frame().keys[24].label, cp(0x0630));
}

// Every key of the three letter rows shows, and types when clicked or typed in the window, what
// its physical key types in the typing area; "#" only where the layout puts nothing.
TEST_F(KeyboardWindowTest, EveryLetterKeyShowsAndTypesWhatItsKeyTypesInTheTypingArea) {
  const QString physical[2] = {QStringLiteral("qwertyuiop[]asdfghjkl;'\\`zxcvbnm,./"),
                               QStringLiteral("QWERTYUIOP{}ASDFGHJKL:\"|~ZXCVBNM<>?")};
  struct Layout {
    int32_t method;
    QString nothingShifted;  // the keys the layout leaves empty with Shift
  };
  const Layout layouts[] = {{Keys::MacArabicMethod, QStringLiteral("~GKLZX")},
                            {Keys::PcArabicMethod, QString()}};
  KeyboardWindow* window = openWindow();
  ArabicTextClass typing;
  QString shown;
  for (const Layout& layout : layouts) {
    useMethod(layout.method);
    for (const bool shifted : {false, true}) {
      shift->down = shifted;
      const Qt::KeyboardModifiers modifiers = shifted ? Qt::ShiftModifier : Qt::NoModifier;
      for (int key = 1; key < KeyGrid::kReturnKey; ++key) {
        const char us = physical[shifted].at(key - 1).toLatin1();
        SCOPED_TRACE(testing::Message()
                     << "method " << layout.method << ", key " << key << " (" << us << ")");
        typing.SetText(QString());
        QTest::keyClick(&typing, us, modifiers);
        const bool nothing = shifted && layout.nothingShifted.contains(QLatin1Char(us));
        const QString expected = nothing ? QStringLiteral("#") : typing.Text();
        if (nothing) {
          EXPECT_EQ(typing.Text(), QString(QLatin1Char(us)));  // passes as typed
        }
        const int row = (key - 1) / KeyGrid::kColumns, column = (key - 1) % KeyGrid::kColumns;
        const QPoint centre(8 + 50 * column + 25, 8 + 50 * row + 25);

        area.SetText(QString());
        QTest::mouseClick(window->Canvas1, Qt::LeftButton, Qt::NoModifier, centre);
        EXPECT_EQ(window->Canvas1->model().frame().keys[size_t(key - 1)].label, expected);
        EXPECT_EQ(area.Text(), expected);

        area.SetText(QString());
        QTest::keyPress(window, us, modifiers);
        const KeyGrid::KeyFace& face = window->Canvas1->model().frame().keys[size_t(key - 1)];
        EXPECT_TRUE(face.highlighted && face.pressed);
        EXPECT_EQ(area.Text(), expected);
        QTest::keyRelease(window, us, modifiers);
        shown += expected;
      }
    }
  }
  // Among them the bottom row and the keys beside l, which an order of the physical key rows
  // pushed off the grid.
  for (const char32_t c : {0x0643, 0x061B, 0x0638, 0x0637, 0x0630, 0x062F, 0x0632, 0x0631, 0x0648,
                           0x060C, 0x0626, 0x0621, 0x0624, 0xFEFB, 0x0649, 0x0629})
    EXPECT_TRUE(shown.contains(cp(c))) << std::hex << uint32_t(c);
}

TEST_F(KeyboardWindowTest, ItsPositionSurvivesCloseAndReopenAndStaysOnAScreen) {
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  openWindow()->move(23, 41);
  closeWindow();
  EXPECT_EQ(localInt("Me.Titleleft"), 23);
  EXPECT_EQ(localInt("Me.TitleTop"), 41);
  EXPECT_EQ(openWindow()->pos(), QPoint(23, 41));
  closeWindow();

  struct Row {
    int left, top;
    bool centred;
  };
  const Row rows[] = {{0, 41, true}, {23, 0, true}, {-5, 41, true}, {40000, 30000, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.left << ", " << row.top);
    JobGlobals::LocalSettings->set("Me.Titleleft", SettingValue(row.left));
    JobGlobals::LocalSettings->set("Me.TitleTop", SettingValue(row.top));
    KeyboardWindow* window = openWindow();
    if (row.centred)
      EXPECT_LE((window->frameGeometry().center() - screen.center()).manhattanLength(), 2);
    else
      EXPECT_TRUE(screen.contains(window->frameGeometry()))
          << window->frameGeometry().x() << ", " << window->frameGeometry().y();
    closeWindow();
  }
}

TEST_F(KeyboardWindowTest,
       TheSystemLayoutClosesItWithOneMessageInMacModeAndStopsItsTimerOtherwise) {
  KeyboardWindow* window = openWindow();
  window->move(31, 37);
  window->Timer1_Action();  // the input method is still a built-in layout
  EXPECT_TRUE(window->Timer1->isActive());
  EXPECT_TRUE(messages->alerts.isEmpty());

  JobGlobals::Preferences->set("InputMethodPopupMenu", SettingValue(int32_t{2}));
  window->Timer1_Action();
  EXPECT_TRUE(messages->alerts.isEmpty()) << "the message waits for the event loop";
  QCoreApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(KeyboardWindow::instance(), nullptr);
  EXPECT_EQ(messages->alerts,
            QStringList{"Keyboard Assistant not available with System Keyboard Input Layouts / "
                        "Please change the keyboard input layout in preferences window to enable "
                        "keyboard assistant"});
  EXPECT_EQ(messages->timerRunning, QList<bool>{false});
  EXPECT_EQ(localInt("Me.Titleleft"), 31);
  EXPECT_EQ(localInt("Me.TitleTop"), 37);

  Globals::TargetMacOSMode = false;
  window = openWindow();
  window->Timer1_Action();
  EXPECT_EQ(KeyboardWindow::instance(), window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->Timer1->isActive());
  EXPECT_EQ(messages->alerts.size(), 1);
}

// Under a real X server (AK_KEYBOARD_PICTURE names a file) the keyboard is saved as a picture.
TEST_F(KeyboardWindowTest, TheKeyboardDrawsItsLabels) {
  KeyboardWindow* window = openWindow();
  QTest::mouseMove(window->Canvas1, QPoint(80, 80));
  const QImage ground = window->Canvas1->KeyBoardGround();
  ASSERT_EQ(ground.size(), QSize(800, 200));
  // The ground's grey shows between the keys; a key holds its cap and label.
  EXPECT_EQ(ground.pixelColor(4, 4), QColor(141, 141, 141));
  EXPECT_NE(ground.pixelColor(33, 33), QColor(141, 141, 141));
  const QString picture = qEnvironmentVariable("AK_KEYBOARD_PICTURE");
  if (!picture.isEmpty()) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->grab().save(picture);
  }
}

}  // namespace

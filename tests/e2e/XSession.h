#pragma once
// A display of the test's own (Xvfb), the built program run on it in a home of its own, and the
// user's hands: keys and clicks through the X server (xdotool) and the clipboard read and written
// as another application does it (xclip).
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

class XSession {
 public:
  // Empty when Xvfb, xdotool, xclip and xprop are all installed; otherwise why the run cannot
  // happen.
  static QString missingTools();

  XSession();
  ~XSession();

  // Starts the server on a free display; false with the reason when it does not come up.
  bool startDisplay(QString* error);
  QString home() const { return home_.path(); }

  // A variable of the environment the program and its further starts get.
  void setProgramVariable(const QString& name, const QString& value) {
    programVariables_.insert(name, value);
  }
  // The program, started again for every call, on the display and in the home.
  bool startProgram(const QString& program, QString* error, const QStringList& args = {});
  // Waits for the program to end by itself; its exit code, or -1 when it is still running.
  int waitForProgramExit(int ms);
  // The program started once more beside the running one, with arguments, on the display and in
  // the home: its exit code once it has ended, or -1 when it did not end within the time (it is
  // then killed). output receives what it wrote.
  int runAnotherStart(const QString& program, const QStringList& args, int ms, QString* output);
  bool programRunning() const;
  // What the program wrote to stderr and stdout so far (for failure messages).
  QString programLog();

  // A tool run on the display: its standard output, trimmed.
  QString run(const QString& tool, const QStringList& args, int ms = 10000);

  // The newest visible window whose name matches the pattern (POSIX extended), or empty when none
  // shows within the time.
  QString waitForWindow(const QString& namePattern, int ms = 30000);
  bool windowShown(const QString& namePattern);
  bool waitUntilGone(const QString& namePattern, int ms = 30000);
  QString windowName(const QString& window);
  // Every visible window, named or not (pop-up lists are not).
  QSet<QString> visibleWindows();
  // Waits for a window that is not among those given; empty when none appears within the time.
  QString waitForNewWindow(const QSet<QString>& before, int ms = 10000);
  bool waitUntilWindowGone(const QString& window, int ms = 10000);

  struct Size {
    int width = 0;
    int height = 0;
  };
  Size windowSize(const QString& window);
  // Where the window's top-left corner lies on the screen.
  QPoint windowPosition(const QString& window);
  // Where the program asked the window to stand (the user-specified position of its
  // WM_NORMAL_HINTS), which a window manager keeps; null when it left the place to the manager.
  std::optional<QPoint> askedPosition(const QString& window);
  // The window the window names as its owner (its WM_TRANSIENT_FOR), in xdotool's decimal form;
  // empty when it names none.
  QString transientFor(const QString& window);

  // A click at a point of the window, in its own coordinates.
  void click(const QString& window, int x, int y);
  void type(const QString& text);
  void key(const QStringList& keys);

  // What the window shows, as a picture taken through the display; null when it cannot be taken.
  QImage grab(const QString& window);

  QString clipboard();
  void setClipboard(const QString& text);

 private:
  QProcessEnvironment environment() const;
  // xdotool's shell-style lines about the window's geometry ("X=160", "WIDTH=961").
  QStringList geometryLines(const QString& window);
  // The visible windows whose name matches, oldest first.
  QStringList windowsNamed(const QString& namePattern);

  QTemporaryDir home_;
  QString display_;
  std::unique_ptr<QProcess> server_;
  std::unique_ptr<QProcess> program_;
  QByteArray programOutput_;
  QProcessEnvironment programVariables_;
};

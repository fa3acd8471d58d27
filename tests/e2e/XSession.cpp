/*
 * Drives a virtual X display for the end-to-end tests: startDisplay launches Xvfb and records its
 * display name, which environment() hands, with a private home and XDG folders, to every process
 * started here. startDisplay has to run first, since the DISPLAY that every other call passes on
 * is the one it records. The window helpers call xdotool and xprop and poll every 100 ms against a
 * deadline, as nothing signals when a window appears or goes. The program's merged output collects
 * in programOutput_ across calls, so programLog can still show it after the program has ended.
 */
#include "tests/e2e/XSession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace {

// How long each wait loop sleeps, or waits for Xvfb's output, between two checks.
constexpr int kPollMs = 100;

void pause(int ms) { QThread::msleep(ulong(ms)); }

}  // namespace

// Empty when every tool is on the PATH; otherwise the missing names joined by commas and followed
// by how to install them, such as "xclip, xprop not installed (...)".
QString XSession::missingTools() {
  QStringList missing;
  for (const char* tool : {"Xvfb", "xdotool", "xclip", "xprop"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      missing << QString::fromLatin1(tool);
  if (missing.isEmpty()) return QString();
  return missing.join(QStringLiteral(", ")) +
         QStringLiteral(
             " not installed (Debian packages xvfb, xdotool, xclip, x11-utils; "
             "tools/install-deps.sh "
             "installs them)");
}

XSession::XSession() {
  // The program's folders, all inside the test's home, as a new user's would be.
  for (const char* dir : {"config", "data", "cache", "runtime", "Documents", "Desktop"})
    QDir(home_.path()).mkpath(QString::fromLatin1(dir));
  // Owner-only access (0700), the permissions the XDG base directory rules ask of XDG_RUNTIME_DIR.
  QFile::setPermissions(home_.path() + QStringLiteral("/runtime"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Kills the program first, then Xvfb, each only if it was started and still runs, and waits up to
// 5 s for each to end.
XSession::~XSession() {
  for (std::unique_ptr<QProcess>* process : {&program_, &server_}) {
    if (!*process || (*process)->state() == QProcess::NotRunning) continue;
    (*process)->kill();
    (*process)->waitForFinished(5000);
  }
}

// Every process started here sees the temporary home and its XDG folders, the virtual display and
// the xcb platform; WAYLAND_DISPLAY is removed so that nothing reaches a Wayland session of the
// machine running the tests. programVariables_ is inserted last, so its values override any set
// above.
QProcessEnvironment XSession::environment() const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  const QString home = home_.path();
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
  env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
  env.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), home + QStringLiteral("/Documents"));
  env.insert(QStringLiteral("XDG_DESKTOP_DIR"), home + QStringLiteral("/Desktop"));
  env.insert(QStringLiteral("DISPLAY"), display_);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(programVariables_);
  return env;
}

bool XSession::startDisplay(QString* error) {
  server_ = std::make_unique<QProcess>();
  // The server picks a free display itself and writes its number to standard output.
  server_->start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
  QByteArray number;
  QDeadlineTimer deadline(20000);
  // Reads until a whole line has come, Xvfb has ended or 20 s have passed; the number can arrive
  // in pieces across several reads.
  while (!number.contains('\n') && !deadline.hasExpired()) {
    if (server_->state() == QProcess::NotRunning) break;
    server_->waitForReadyRead(kPollMs);
    number += server_->readAllStandardOutput();
  }
  // Without a newline Xvfb either ended or took too long, and its standard error is then the only
  // account of why.
  if (!number.contains('\n')) {
    *error = QStringLiteral("Xvfb did not start: ") +
             QString::fromLocal8Bit(server_->readAllStandardError());
    return false;
  }
  // A line such as "99\n" becomes the display name ":99".
  display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
  return true;
}

// Output is merged so the log holds both streams; it is cleared only after a successful start, so
// a failed start keeps the log of the program before.
bool XSession::startProgram(const QString& program, QString* error, const QStringList& args) {
  program_ = std::make_unique<QProcess>();
  program_->setProcessEnvironment(environment());
  program_->setProcessChannelMode(QProcess::MergedChannels);
  program_->start(program, args);
  if (!program_->waitForStarted(10000)) {
    *error = QStringLiteral("the program did not start: ") + program_->errorString();
    return false;
  }
  programOutput_.clear();
  return true;
}

// The exit code, or -1 when no program was started, when it still runs after ms, or when it
// crashed; the output left unread is added to the log.
int XSession::waitForProgramExit(int ms) {
  if (!program_) return -1;
  if (program_->state() != QProcess::NotRunning && !program_->waitForFinished(ms)) return -1;
  programOutput_ += program_->readAll();
  return program_->exitStatus() == QProcess::NormalExit ? program_->exitCode() : -1;
}

int XSession::runAnotherStart(const QString& program, const QStringList& args, int ms,
                              QString* output) {
  QProcess process;
  process.setProcessEnvironment(environment());
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, args);
  // waitForFinished is tried only once the start succeeded, and a timeout in either step counts as
  // not ended.
  const bool ended = process.waitForStarted(10000) && process.waitForFinished(ms);
  // A copy that never started or never ended is killed, so none is left running; its output is
  // still collected below.
  if (!ended) {
    process.kill();
    process.waitForFinished(5000);
  }
  *output = QString::fromLocal8Bit(process.readAll());
  // Not ended and crashed both give -1, so callers tell them from a real exit code only through
  // the output.
  if (!ended || process.exitStatus() != QProcess::NormalExit) return -1;
  return process.exitCode();
}

bool XSession::programRunning() const {
  return program_ && program_->state() != QProcess::NotRunning;
}

// Appends what the program wrote since the last read, so the log grows across calls and outlives
// the program.
QString XSession::programLog() {
  if (program_) programOutput_ += program_->readAll();
  return QString::fromLocal8Bit(programOutput_);
}

// Returns the tool's trimmed standard output and has no error value: a tool that fails or overruns
// ms, and is then killed, shows only as short or empty output.
QString XSession::run(const QString& tool, const QStringList& args, int ms) {
  QProcess process;
  process.setProcessEnvironment(environment());
  process.start(tool, args);
  if (!process.waitForFinished(ms)) {
    process.kill();
    process.waitForFinished(1000);
  }
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// xdotool prints one decimal window id per line; no match gives empty output and so an empty list.
QStringList XSession::windowsNamed(const QString& namePattern) {
  return run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), namePattern})
      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Looks at least once even when ms is already spent; when several windows match, the last id
// xdotool lists is returned.
QString XSession::waitForWindow(const QString& namePattern, int ms) {
  QDeadlineTimer deadline(ms);
  do {
    const QStringList found = windowsNamed(namePattern);
    if (!found.isEmpty()) return found.last();
    pause(kPollMs);
  } while (!deadline.hasExpired());
  return QString();
}

bool XSession::windowShown(const QString& namePattern) {
  return !windowsNamed(namePattern).isEmpty();
}

// True at once when nothing matches; false when a match is still shown after ms.
bool XSession::waitUntilGone(const QString& namePattern, int ms) {
  QDeadlineTimer deadline(ms);
  while (windowShown(namePattern)) {
    if (deadline.hasExpired()) return false;
    pause(kPollMs);
  }
  return true;
}

QString XSession::windowName(const QString& window) {
  return run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window});
}

// The empty class pattern matches every visible window, so the set holds the ids of all of them.
QSet<QString> XSession::visibleWindows() {
  const QStringList ids =
      run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                      QStringLiteral("--class"), QString()})
          .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  return QSet<QString>(ids.begin(), ids.end());
}

// Returns the first visible id not in before, a snapshot from visibleWindows taken earlier; when
// several are new, the set's order decides which one.
QString XSession::waitForNewWindow(const QSet<QString>& before, int ms) {
  QDeadlineTimer deadline(ms);
  do {
    for (const QString& id : visibleWindows())
      if (!before.contains(id)) return id;
    pause(kPollMs);
  } while (!deadline.hasExpired());
  return QString();
}

// Follows one window by its id, where waitUntilGone follows a name pattern.
bool XSession::waitUntilWindowGone(const QString& window, int ms) {
  QDeadlineTimer deadline(ms);
  while (visibleWindows().contains(window)) {
    if (deadline.hasExpired()) return false;
    pause(kPollMs);
  }
  return true;
}

namespace {

// The value of one of xdotool's shell-style lines ("WIDTH=961") about the window's geometry.
int geometryValue(const QStringList& lines, const QString& name) {
  // "WIDTH=961" gives 961 for WIDTH; a name that is absent, or a value that is not a number, gives
  // 0.
  for (const QString& line : lines)
    if (line.startsWith(name + u'=')) return line.mid(name.size() + 1).toInt();
  return 0;
}

}  // namespace

QStringList XSession::geometryLines(const QString& window) {
  return run(QStringLiteral("xdotool"),
             {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window})
      .split(QLatin1Char('\n'));
}

XSession::Size XSession::windowSize(const QString& window) {
  const QStringList lines = geometryLines(window);
  return {geometryValue(lines, QStringLiteral("WIDTH")),
          geometryValue(lines, QStringLiteral("HEIGHT"))};
}

// Where the window actually is on the screen, which can differ from the place the program asked
// for; askedPosition reads that one.
QPoint XSession::windowPosition(const QString& window) {
  const QStringList lines = geometryLines(window);
  return {geometryValue(lines, QStringLiteral("X")), geometryValue(lines, QStringLiteral("Y"))};
}

std::optional<QPoint> XSession::askedPosition(const QString& window) {
  // "\t\tuser specified location: 160, 225" among the lines of the hints.
  const QStringList lines = run(QStringLiteral("xprop"),
                                {QStringLiteral("-id"), window, QStringLiteral("WM_NORMAL_HINTS")})
                                .split(QLatin1Char('\n'));
  for (const QString& line : lines) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1String("user specified location:"))) continue;
    // Everything after the first colon, " 160, 225", splits at the comma into two parts, each
    // trimmed and read as a number; any other count of parts skips the line.
    const QStringList xy = trimmed.section(u':', 1).split(u',');
    if (xy.size() == 2) return QPoint(xy[0].trimmed().toInt(), xy[1].trimmed().toInt());
  }
  return std::nullopt;
}

QString XSession::transientFor(const QString& window) {
  // "WM_TRANSIENT_FOR(WINDOW): window id # 0x1200007", or "not found." when it has none.
  const QString line = run(QStringLiteral("xprop"),
                           {QStringLiteral("-id"), window, QStringLiteral("WM_TRANSIENT_FOR")});
  const qsizetype hash = line.indexOf(QLatin1String("# 0x"));
  if (hash < 0) return QString();
  bool ok = false;
  // The id after "# 0x" is read base 16 and returned in decimal, the form xdotool prints, so
  // 0x1200007 becomes "18874375" and compares directly with ids from a window search.
  const qulonglong id = line.mid(hash + 4).trimmed().toULongLong(&ok, 16);
  return ok ? QString::number(id) : QString();
}

// x and y are relative to the window, because mousemove --window moves the pointer there; then
// button 1 is clicked.
void XSession::click(const QString& window, int x, int y) {
  run(QStringLiteral("xdotool"),
      {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
       QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
}

// 40 ms between keys and a 60 s limit, as long texts take a while at that pace: 100 characters
// take about 4 s.
void XSession::type(const QString& text) {
  run(QStringLiteral("xdotool"),
      {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text}, 60000);
}

// Keys are xdotool names such as "Return" or "ctrl+s", pressed in order 60 ms apart, so a list
// like Tab then space moves the focus before pressing.
void XSession::key(const QStringList& keys) {
  run(QStringLiteral("xdotool"),
      QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + keys);
}

// Takes the picture through the separate grab program on this session's display; the old file is
// removed first so a failed grab cannot hand back an earlier picture, and a timeout or nonzero
// exit gives a null image.
QImage XSession::grab(const QString& window) {
  const QString file = home_.filePath(QStringLiteral("window.png"));
  QFile::remove(file);
  QProcess process;
  process.setProcessEnvironment(environment());
  process.start(QStringLiteral(AK_GRAB_WINDOW), {window, file});
  if (!process.waitForFinished(10000) || process.exitCode() != 0) return QImage();
  return QImage(file);
}

// Asks for UTF8_STRING so Arabic text comes back whole; when xclip prints nothing, as when it
// fails, the result is empty.
QString XSession::clipboard() {
  QProcess process;
  process.setProcessEnvironment(environment());
  process.start(QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                 QStringLiteral("-t"), QStringLiteral("UTF8_STRING")});
  process.waitForFinished(10000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

void XSession::setClipboard(const QString& text) {
  // xclip keeps serving the text from the background until another owner takes the clipboard.
  QProcess process;
  process.setProcessEnvironment(environment());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start(QStringLiteral("xclip"),
                {QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                 QStringLiteral("-t"), QStringLiteral("UTF8_STRING")});
  process.waitForStarted(10000);
  process.write(text.toUtf8());
  process.closeWriteChannel();
  process.waitForFinished(10000);
  // xclip takes the selection before it forks, but the request may still sit in its buffer when
  // the parent ends: on a loaded machine a read right away can see the previous owner.
  QDeadlineTimer deadline(10000);
  while (clipboard() != text && !deadline.hasExpired()) QThread::msleep(50);
}

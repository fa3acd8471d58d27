#include "platform/AntiwordTextReader.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>

namespace DocumentText {

namespace {
// Long enough for any document antiword can read; a hung converter is stopped.
constexpr int kConverterTimeoutMs = 60000;
}  // namespace

ReadResult readWordBinaryText(const QString& path, const QString& program) {
  const QString executable =
      program.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("antiword")) : program;
  if (executable.isEmpty() || !QFileInfo(executable).isExecutable()) {
    return ReadResult::failure(ReadError::ToolMissing);
  }
  // An absolute path never reads as an option; -w 0 keeps each paragraph on one line.
  const QStringList arguments{QStringLiteral("-m"), QStringLiteral("UTF-8.txt"),
                              QStringLiteral("-w"), QStringLiteral("0"),
                              QFileInfo(path).absoluteFilePath()};
  QProcess process;
  process.setProgram(executable);
  process.setArguments(arguments);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start(QIODevice::ReadOnly);
  if (!process.waitForStarted()) return ReadResult::failure(ReadError::ToolMissing);

  QByteArray output;
  QElapsedTimer clock;
  clock.start();
  while (process.state() != QProcess::NotRunning) {
    process.waitForReadyRead(1000);
    output += process.readAllStandardOutput();
    if (output.size() > kMaxDocumentBytes || clock.hasExpired(kConverterTimeoutMs)) {
      process.kill();
      process.waitForFinished();
      return ReadResult::failure(output.size() > kMaxDocumentBytes ? ReadError::TooLarge
                                                                   : ReadError::Damaged);
    }
  }
  output += process.readAllStandardOutput();
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    return ReadResult::failure(ReadError::Damaged);
  }
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = decoder.decode(output);
  if (decoder.hasError()) return ReadResult::failure(ReadError::Damaged);
  // antiword starts its output with an empty line of its own.
  if (text.startsWith(u'\n')) text.remove(0, 1);
  return ReadResult::success(toLineFeeds(text));
}

}  // namespace DocumentText

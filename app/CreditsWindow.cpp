#include "app/CreditsWindow.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "CreditsPictureText.inc"
#include "core/Errors.h"
#include "core/Globals.h"
#include "core/RandomNames.h"
#include "storage/settings/DatabaseGlobal.h"

namespace {
QPointer<CreditsWindow>& theWindow() {
  static QPointer<CreditsWindow> window;
  return window;
}
}  // namespace

CreditsWindow* CreditsWindow::instance() {
  QPointer<CreditsWindow>& window = theWindow();
  if (!window) window = new CreditsWindow;
  return window;
}

QByteArray CreditsWindow::storedPictureText() {
  return QByteArray::fromRawData(kCreditsPictureText, sizeof(kCreditsPictureText) - 1);
}

CreditsWindow::CreditsWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("   "));
  setFixedSize(167, 216);
  Event_Open();
}

void CreditsWindow::Event_Open() {
  // The carriage returns between the lines carry no data; base64 decoding skips them.
  const QByteArray bytes = QByteArray::fromBase64(storedPictureText());
  backdrop_ = StringtoPictureForVun(bytes);
  update();
}

Picture CreditsWindow::StringtoPictureForVun(const QByteArray& data) {
  try {
    if (data.isEmpty()) return nullptr;
    const QString folder = DatabaseGlobal::TempFolder;
    if (folder.isEmpty() || !QDir(folder).exists()) throw NilObjectError("temporary folder");
    const QString path = RandomNames::freshPath(folder, [] {
      return Globals::GetRandomString(QStringLiteral("S"), QStringLiteral(".data"));
    });
    if (path.isEmpty()) throw IOError("no free temporary name");
    {
      QFile file(path);
      if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const bool written = file.write(data) == data.size();
        file.close();
        if (!written) {
          QFile::remove(path);
          throw IOError("temporary picture not written");
        }
      }
    }
    if (!QFile::exists(path)) return nullptr;
    QImage image;
    {
      // The name ends in ".data": the format comes from the content.
      QImageReader reader(path);
      reader.setDecideFormatFromContent(true);
      image = reader.read();
    }
    QFile::remove(path);
    if (image.isNull()) throw UnsupportedFormatError("the credits picture cannot be read");
    return std::make_shared<QImage>(std::move(image));
  } catch (...) {
    Globals::ReportCaught("Data Engine-018");
    return nullptr;
  }
}

void CreditsWindow::mousePressEvent(QMouseEvent* event) { event->accept(); }

void CreditsWindow::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  close();
}

void CreditsWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (backdrop_) painter.drawImage(0, 0, *backdrop_);
}

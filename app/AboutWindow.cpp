#include "app/AboutWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>

#include "app/PictureCanvas.h"
#include "app/StartupScreenWindow.h"
#include "controls/StoredPictures.h"

namespace {
QPointer<AboutWindow>& theWindow() {
  static QPointer<AboutWindow> window;
  return window;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& place, int pixelSize, bool bold) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}
}  // namespace

AboutWindow* AboutWindow::instance() {
  QPointer<AboutWindow>& window = theWindow();
  if (!window) window = new AboutWindow;
  return window;
}

AboutWindow::AboutWindow()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString());
  setFixedSize(285, 195);
  label1_ = makeLabel(this, "Label1", QRect(1, 90, 285, 20), 14, true);
  label1_->setText(QStringLiteral("Arabic Kalvo"));
  label2_ = makeLabel(this, "Label2", QRect(1, 113, 285, 20), 10, false);
  Label2_Open();
  canvas1_ = new PictureCanvas(this, &arabicKalvoicon80);
  canvas1_->setObjectName(QStringLiteral("Canvas1"));
  canvas1_->setGeometry(105, 6, 82, 82);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void AboutWindow::Label2_Open() { label2_->setText(AboutBox::versionText()); }

void AboutWindow::mousePressEvent(QMouseEvent* event) { event->accept(); }

void AboutWindow::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (AboutBox::wantsCredits(event->modifiers(), true)) {
    AboutBox::showCreditsThenClose(*this);
  } else {
    close();
  }
}

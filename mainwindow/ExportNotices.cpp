#include "mainwindow/ExportNotices.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "controls/ControlLifecycle.h"
#include "controls/LocalSettingsCheckBoxClass.h"
#include "controls/StoredPictures.h"
#include "core/ButtonKeys.h"
#include "core/FrontWindow.h"
#include "core/Globals.h"
#include "mainwindow/MainWindow.h"
#include "storage/settings/DictionaryModule.h"

namespace {

QPointer<ExportDoneWindowplain> exportDone;
QPointer<ExportAIDoneWindowplain> aiDone;
std::function<void()> inputSourceSettings;

// Dialog-like, so that the window manager keeps a notice in front of the main window it names
// as its owner; modeless all the same.
constexpr Qt::WindowFlags NoticeFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

void setUpNotice(QWidget& window, int width, int height) {
  window.setAttribute(Qt::WA_DeleteOnClose);
  window.setWindowTitle(QStringLiteral("Export Done"));
  window.setFixedSize(width, height);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    window.move(area.center() - QPoint(width / 2, height / 2));
  }
}

QLabel* label(QWidget* parent, const QString& text, QRect geometry, bool bold = false) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(geometry);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (bold) {
    QFont font = l->font();
    font.setBold(true);
    l->setFont(font);
  }
  return l;
}

QGroupBox* placard(QWidget* parent, QRect geometry) {
  auto* box = new QGroupBox(parent);
  box->setGeometry(geometry);
  return box;
}

LocalSettingsCheckBoxClass* silencingBox(QWidget* parent, const char* key, QRect geometry,
                                         int pointSize) {
  auto* box = new LocalSettingsCheckBoxClass(parent);
  box->setObjectName(QString::fromLatin1(key));
  box->setText(QStringLiteral("Do not show this message again"));
  QFont font = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
  font.setPointSize(pointSize);
  box->setFont(font);
  box->setGeometry(geometry);
  return box;
}

// Content geometry is given inside the group box as in the window; Qt places children relative
// to their parent.
QRect inside(const QWidget* box, int left, int top, int width, int height) {
  return QRect(left - box->x(), top - box->y(), width, height);
}

bool localSetting(const char* key) {
  return SettingConvert::toBool(
      DictionaryModule::GetvaluefromLocalSettings(QString::fromLatin1(key)));
}

}  // namespace

// The clipboard notice

ExportDoneWindowplain* ExportDoneWindowplain::instance() {
  if (!exportDone) exportDone = new ExportDoneWindowplain();
  return exportDone;
}

ExportDoneWindowplain* ExportDoneWindowplain::existing() { return exportDone; }

ExportDoneWindowplain::ExportDoneWindowplain() : QWidget(nullptr, NoticeFlags) {
  setUpNotice(*this, 536, 265);

  auto* canvas1 = new QLabel(this);
  canvas1->setGeometry(29, 8, 53, 69);
  const Picture icon = ClipboardIcon50();
  if (PictureTools::usable(icon)) canvas1->setPixmap(QPixmap::fromImage(*icon));
  canvas1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  label1_ = label(this,
                  QStringLiteral("The Exported Text has been Copied to the Clipboard. Open the "
                                 "Application You Want to Put Arabic Text. Select 'Paste' Menu "
                                 "to Paste from Clipboard."),
                  QRect(98, 27, 369, 48));
  QGroupBox* placard1 = placard(this, QRect(20, 90, 496, 123));
  label5_ = label(placard1,
                  QStringLiteral("Change the Font on the destination application as per the "
                                 "Export Option you selected. ") +
                      Globals::Enter +
                      QStringLiteral("If you selected any Unicode options, try fonts like Arial, "
                                     "Tahoma, Al Bayan, Baghdad, KufiStandard GK, Courier New, "
                                     "Nadeem, Geeza Pro or any other Arabic Unicode fonts "
                                     "installed."),
                  inside(placard1, 43, 109, 463, 91), true);
  checkBox_ = silencingBox(this, ExportNotices::ExportDoneKey, QRect(20, 225, 327, 20), 10);
  pushButton1_ = new QPushButton(QStringLiteral("OK"), this);
  pushButton1_->setGeometry(412, 225, 104, 20);
  pushButton1_->setAutoDefault(true);
  connect(pushButton1_, &QPushButton::clicked, this, &ExportDoneWindowplain::PushButton1_Action);

  ControlLifecycle::openAll(this);
  ButtonKeys::startOnDefault(*pushButton1_);
}

void ExportDoneWindowplain::PushButton1_Action() { close(); }

void ExportDoneWindowplain::closeEvent(QCloseEvent* event) {
  ControlLifecycle::closeAll(this);
  if (exportDone == this) exportDone = nullptr;
  event->accept();
}

void ExportDoneWindowplain::keyPressEvent(QKeyEvent* event) {
  if (!ButtonKeys::answer<QPushButton>(*this, *event, pushButton1_, nullptr))
    QWidget::keyPressEvent(event);
}

// The drawing-application notice

ExportAIDoneWindowplain* ExportAIDoneWindowplain::instance() {
  if (!aiDone) aiDone = new ExportAIDoneWindowplain();
  return aiDone;
}

ExportAIDoneWindowplain* ExportAIDoneWindowplain::existing() { return aiDone; }

ExportAIDoneWindowplain::ExportAIDoneWindowplain() : QWidget(nullptr, NoticeFlags) {
  setUpNotice(*this, 649, 368);

  QLabel* label5 = label(this,
                         QStringLiteral("Arabic Input has been enabled on the current  "
                                        "Illustrator document."),
                         QRect(0, 14, 649, 21), true);
  QFont titleFont = label5->font();
  titleFont.setPointSize(13);
  label5->setFont(titleFont);
  label5->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  QGroupBox* groupBox1 = placard(this, QRect(25, 47, 604, 277));
  imageWell1_ = new QLabel(groupBox1);
  imageWell1_->setGeometry(inside(groupBox1, 43, 66, 265, 236));
  imageWell1_->setAlignment(Qt::AlignCenter);
  const Picture pc = keyboardmenuimagewitharabicPC();
  if (PictureTools::usable(pc)) imageWell1_->setPixmap(QPixmap::fromImage(*pc));

  label(groupBox1, QStringLiteral("A sample Arabic text has been added to the document."),
        inside(groupBox1, 331, 64, 279, 42));
  label(groupBox1,
        QStringLiteral("change the System Keyboard Input layout to 'Arabic' If you have not "
                       "added arabic keyboard already, click the 'Show Input Languages\" menu to "
                       "add one."),
        inside(groupBox1, 331, 116, 279, 73));
  bevelButton1_ = new QPushButton(QStringLiteral("Show Input Languages"), groupBox1);
  bevelButton1_->setGeometry(inside(groupBox1, 330, 192, 217, 22));
  bevelButton1_->setAutoDefault(false);
  connect(bevelButton1_, &QPushButton::clicked, this,
          &ExportAIDoneWindowplain::BevelButton1_Action);
  label(groupBox1,
        QStringLiteral("Edit the sample text directly on Adobe illustrator. Adobe Illustrator CS5 "
                       "or newer required for this function to work."),
        inside(groupBox1, 331, 235, 287, 81), true);

  checkBox_ = silencingBox(this, ExportNotices::AIDoneKey, QRect(25, 336, 326, 20), 11);

  ControlLifecycle::openAll(this);
  ImageWell1_Open();
}

void ExportAIDoneWindowplain::ImageWell1_Open() {
  if (!Globals::TargetMacOSMode) return;
  const Picture mac = keyboardmenuimagewitharabic();
  if (PictureTools::usable(mac))
    imageWell1_->setPixmap(QPixmap::fromImage(*mac));
  else
    imageWell1_->clear();
}

void ExportAIDoneWindowplain::BevelButton1_Action() {
  if (inputSourceSettings) inputSourceSettings();
}

void ExportAIDoneWindowplain::closeEvent(QCloseEvent* event) {
  ControlLifecycle::closeAll(this);
  if (aiDone == this) aiDone = nullptr;
  event->accept();
}

// No default button: Return leaves "Show Input Languages" alone.
void ExportAIDoneWindowplain::keyPressEvent(QKeyEvent* event) {
  if (!ButtonKeys::answer<QPushButton>(*this, *event, nullptr, nullptr))
    QWidget::keyPressEvent(event);
}

namespace ExportNotices {

bool exportDoneSilenced() { return localSetting(ExportDoneKey); }
bool aiDoneSilenced() { return localSetting(AIDoneKey); }

void showExportDone() { showInFrontOf(*ExportDoneWindowplain::instance(), MainWindow::existing()); }
void showAIDone() { showInFrontOf(*ExportAIDoneWindowplain::instance(), MainWindow::existing()); }

void setInputSourceSettingsOpener(std::function<void()> opener) {
  inputSourceSettings = std::move(opener);
}

}  // namespace ExportNotices

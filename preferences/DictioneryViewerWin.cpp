#include "preferences/DictioneryViewerWin.h"

#include <QFontDatabase>
#include <QPointer>

#include "controls/ControlLifecycle.h"
#include "engine/tables/EngineTables.h"
#include "preferences/DictionaryViewer.h"
#include "storage/settings/JobGlobals.h"

namespace {

QPointer<DictioneryViewerWin> current;

constexpr int DesignWidth = 720;
constexpr int DesignHeight = 628;
constexpr int ListWidth = 486;

QFont fontOfSize(int pixels) {
  QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  f.setPixelSize(pixels);  // pixels per point, as the geometry assumes
  return f;
}

struct ButtonDesign {
  const char* name;
  const char* caption;
  int left, top, width, height;
};

// In creation order.
constexpr ButtonDesign designs[9] = {
    {"PushButton8", "LocalSettings", 514, 40, 180, 20},
    {"PushButton9", "AdminSettings", 514, 73, 180, 20},
    {"PushButton19", "Preferences", 514, 8, 180, 22},
    {"PushButton10", "Master ItemSettings", 514, 106, 180, 20},
    {"PushButton11", "DocumentSettingsDictionary", 514, 138, 180, 20},
    {"PushButton12", "Debug Dictionary", 514, 170, 180, 20},
    {"BevelButton1", "Reset DebugDictionary", 514, 240, 178, 22},
    {"PushButton13", "InputKeyDict", 513, 293, 180, 20},
    {"PushButton14", "InputKeyShDict", 514, 318, 180, 20},
};

}  // namespace

DictioneryViewerWin* DictioneryViewerWin::instance() {
  if (!current) current = new DictioneryViewerWin();
  return current;
}

bool DictioneryViewerWin::isOpen() { return !current.isNull(); }

DictioneryViewerWin::DictioneryViewerWin()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Untitled"));
  setMinimumSize(522, 554);
  resize(DesignWidth, DesignHeight);

  list_ = new DictionaryViewer(this);
  list_->setObjectName(QStringLiteral("ListBox1"));
  list_->setFont(fontOfSize(11));
  list_->setHeaderHidden(false);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list_->setGeometry(0, 0, ListWidth, DesignHeight);

  for (int i = 0; i < 9; ++i) {
    const ButtonDesign& d = designs[i];
    auto* button = new QPushButton(QString::fromLatin1(d.caption), this);
    button->setObjectName(QString::fromLatin1(d.name));
    button->setFont(fontOfSize(12));
    button->setAutoDefault(false);
    button->setGeometry(d.left, d.top, d.width, d.height);
    buttons_[i] = button;
    rightMargins_[i] = DesignWidth - d.left - d.width;
  }

  connect(buttons_[0], &QPushButton::clicked, this, &DictioneryViewerWin::PushButton8_Action);
  connect(buttons_[1], &QPushButton::clicked, this, &DictioneryViewerWin::PushButton9_Action);
  connect(buttons_[2], &QPushButton::clicked, this, &DictioneryViewerWin::PushButton19_Action);
  connect(buttons_[3], &QPushButton::clicked, this, &DictioneryViewerWin::PushButton10_Action);
  connect(buttons_[4], &QPushButton::clicked, this, &DictioneryViewerWin::PushButton11_Action);
  connect(buttons_[5], &QPushButton::clicked, this, &DictioneryViewerWin::PushButton12_Action);
  connect(buttons_[6], &QPushButton::clicked, this, &DictioneryViewerWin::BevelButton1_Action);
  connect(buttons_[7], &QPushButton::clicked, this, &DictioneryViewerWin::PushButton13_Action);
  connect(buttons_[8], &QPushButton::clicked, this, &DictioneryViewerWin::PushButton14_Action);

  ControlLifecycle::openAll(this);
}

void DictioneryViewerWin::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  list_->setGeometry(0, 0, std::max(0, width() - (DesignWidth - ListWidth)), height());
  for (int i = 0; i < 9; ++i)
    buttons_[i]->move(width() - rightMargins_[i] - buttons_[i]->width(), buttons_[i]->y());
}

void DictioneryViewerWin::PushButton8_Action() { list_->Populate(JobGlobals::LocalSettings); }
void DictioneryViewerWin::PushButton9_Action() { list_->Populate(JobGlobals::AdminSettings); }
void DictioneryViewerWin::PushButton19_Action() { list_->Populate(JobGlobals::Preferences); }
void DictioneryViewerWin::PushButton10_Action() { list_->Populate(JobGlobals::MasterItemSettings); }
void DictioneryViewerWin::PushButton11_Action() {
  list_->Populate(JobGlobals::DocumentSettingsDictionary);
}
void DictioneryViewerWin::PushButton12_Action() { list_->Populate(JobGlobals::DebugDict); }

// The list is not refilled: it shows the old entries until a button is pressed again.
void DictioneryViewerWin::BevelButton1_Action() { JobGlobals::DebugDict = makeSettingsDict(); }

void DictioneryViewerWin::PushButton13_Action() {
  list_->Populate(KeyCodeSystemModule::InputKeyDict);
}
void DictioneryViewerWin::PushButton14_Action() {
  list_->Populate(KeyCodeSystemModule::InputKeyShDict);
}

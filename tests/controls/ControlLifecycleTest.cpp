#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QVBoxLayout>
#include <QWidget>

#include "controls/ControlLifecycle.h"

namespace {

std::vector<QString>* journal = nullptr;

class Probe : public QWidget, public OpenableControl {
 public:
  Probe(const QString& name, QWidget* parent) : QWidget(parent) { setObjectName(name); }

 protected:
  void openSequence() override { journal->push_back("open " + objectName()); }
  void closeHook() override { journal->push_back("close " + objectName()); }
};

// A window following the protocol: controls first, then openAll, then its own Open work; close
// work from an accepted close only.
class ProbeWindow : public QWidget {
 public:
  bool refuseClose = false;
  ProbeWindow() {
    auto* strip = new QWidget(this);
    new Probe("first", strip);  // nested inside a strip, created first
    new Probe("second", this);
    new Probe("third", strip);
    ControlLifecycle::openAll(this);
    journal->push_back("window open");
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (refuseClose) return event->ignore();
    ControlLifecycle::closeAll(this);
    event->accept();
  }
};

}  // namespace

TEST(ControlLifecycle, ControlsOpenInCreationOrderAndCloseOnceFromTheWindowsClose) {
  std::vector<QString> log;
  journal = &log;
  {
    ProbeWindow window;
    EXPECT_EQ(log,
              (std::vector<QString>{"open first", "open second", "open third", "window open"}));
    ControlLifecycle::openAll(&window);  // a second open does nothing
    EXPECT_EQ(log.size(), 4u);
    window.refuseClose = true;
    window.close();
    EXPECT_EQ(log.size(), 4u);
    window.refuseClose = false;
    window.close();
    ControlLifecycle::closeAll(&window);
    EXPECT_EQ(log, (std::vector<QString>{"open first", "open second", "open third", "window open",
                                         "close first", "close second", "close third"}));
  }
  EXPECT_EQ(log.size(), 7u);  // destruction runs no close work

  log.clear();
  {
    QWidget plain;
    Probe never("unopened", &plain);
    ControlLifecycle::closeAll(&plain);
  }
  EXPECT_TRUE(log.empty());  // a control that never opened has nothing to close
  journal = nullptr;
}

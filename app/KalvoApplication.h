#pragma once
// The Qt application. Exceptions never cross Qt's event loop: whatever escapes a handler is
// reported here as "Critical Error" through the exception handler, and the run goes on. A
// document the desktop asks to open (QFileOpenEvent) goes to the application object.
#include <QApplication>

class KalvoApplication : public QApplication {
  Q_OBJECT
 public:
  KalvoApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

 protected:
  bool event(QEvent* event) override;
};

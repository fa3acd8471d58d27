#include "update/DownprogWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <algorithm>

#include "core/ButtonKeys.h"
#include "core/FrontWindow.h"
#include "core/SingleWindow.h"
#include "update/ConvertBytes.h"
#include "update/UpdateDecision.h"

using OneWindow = SingleWindow<DownprogWindow>;

DownprogWindow* DownprogWindow::instance(QWidget* over) {
  return OneWindow::instance([over] {
    auto* window = new DownprogWindow();
    if (over) window->move(over->geometry().center() - window->rect().center());
    window->show();
    return window;
  });
}

DownprogWindow* DownprogWindow::existing() { return OneWindow::existing(); }

DownprogWindow::DownprogWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinimizeButtonHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("DownprogWindow"));
  setWindowTitle(QStringLiteral("Untitled"));
  setFixedSize(375, 115);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setGeometry(20, 45, 335, 20);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->hide();

  PushButton1 = new QPushButton(QStringLiteral("Cancel"), this);
  PushButton1->setObjectName(QStringLiteral("PushButton1"));
  PushButton1->setGeometry(147, 77, 80, 20);
  connect(PushButton1, &QPushButton::clicked, this, &DownprogWindow::PushButton1_Action);

  Label1 = new QLabel(UpdateTexts::ProgressStart, this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setTextFormat(Qt::PlainText);
  Label1->setGeometry(20, 15, 335, 20);
  QFont small = Label1->font();
  small.setPointSize(11);
  Label1->setFont(small);
}

void DownprogWindow::showProgress(qint64 received, qint64 total) {
  if (total > 0) {
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(static_cast<int>(std::clamp<qint64>(received * 100 / total, 0, 100)));
    Label1->setText(ConvertBytes(received) + QStringLiteral(" of ") + ConvertBytes(total) +
                    QStringLiteral(" Completed"));
  } else {
    ProgressBar1->setRange(0, 0);
    Label1->setText(ConvertBytes(received) + QStringLiteral(" Completed"));
  }
}

void DownprogWindow::keyPressEvent(QKeyEvent* event) {
  if (!ButtonKeys::answer<QPushButton>(*this, *event, nullptr, PushButton1))
    QWidget::keyPressEvent(event);
}

void DownprogWindow::showAndRaise() { showAndActivate(*this); }

void DownprogWindow::finish() {
  finishing_ = true;
  close();
}

void DownprogWindow::closeEvent(QCloseEvent* event) {
  if (!finishing_) emit cancelled();
  QWidget::closeEvent(event);
}

void DownprogWindow::PushButton1_Action() {
  emit cancelled();
  finish();
}

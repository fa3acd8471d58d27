#include "controls/MessageBoxService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
QMessageBox::Icon iconFor(Services::AlertIcon icon) {
  switch (icon) {
    case Services::AlertIcon::Note: return QMessageBox::Information;
    case Services::AlertIcon::Stop: return QMessageBox::Critical;
    case Services::AlertIcon::Caution: break;
  }
  return QMessageBox::Warning;
}

void setTexts(QMessageBox& box, const QString& message, const QString& explanation) {
  box.setWindowTitle(QApplication::applicationDisplayName());
  box.setText(message);
  box.setInformativeText(explanation);
  box.setTextFormat(Qt::PlainText);
}
}  // namespace

void MessageBoxService::alert(const QString& message, const QString& explanation,
                              Services::AlertIcon icon) {
  QMessageBox box(QApplication::activeWindow());
  box.setIcon(iconFor(icon));
  setTexts(box, message, explanation);
  box.setStandardButtons(QMessageBox::Ok);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
  box.exec();
}

bool MessageBoxService::question(const QString& message, const QString& explanation) {
  QMessageBox box(QApplication::activeWindow());
  box.setIcon(QMessageBox::Warning);
  setTexts(box, message, explanation);
  box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
  box.setDefaultButton(QMessageBox::Ok);
  return box.exec() == QMessageBox::Ok;
}

int MessageBoxService::choose(const QString& message, const QString& explanation,
                              const QStringList& buttons, int defaultIndex, int cancelIndex) {
  QMessageBox box(QApplication::activeWindow());
  box.setIcon(QMessageBox::Warning);
  setTexts(box, message, explanation);
  QList<QAbstractButton*> made;
  for (int i = 0; i < buttons.size(); ++i) {
    const auto role = i == cancelIndex    ? QMessageBox::RejectRole
                      : i == defaultIndex ? QMessageBox::AcceptRole
                                          : QMessageBox::DestructiveRole;
    made << box.addButton(buttons.at(i), role);
  }
  if (defaultIndex >= 0 && defaultIndex < made.size())
    box.setDefaultButton(qobject_cast<QPushButton*>(made.at(defaultIndex)));
  if (cancelIndex >= 0 && cancelIndex < made.size()) box.setEscapeButton(made.at(cancelIndex));
  box.exec();
  const int chosen = static_cast<int>(made.indexOf(box.clickedButton()));
  return chosen >= 0 ? chosen : cancelIndex;
}

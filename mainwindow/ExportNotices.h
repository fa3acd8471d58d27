#pragma once
// The two notices that follow a hand-over of Arabic text to another application, each silenced by
// its "Do not show this message again" box (a local setting). Ordinary windows with one shared
// instance each: showing an open notice brings it to the front; closing destroys it. Escape
// closes either; Return and Enter press the clipboard notice's OK, which has the focus.
#include <QPointer>
#include <QWidget>
#include <functional>

class LocalSettingsCheckBoxClass;
class QLabel;
class QPushButton;

// After an export to the clipboard.
class ExportDoneWindowplain : public QWidget {
  Q_OBJECT

 public:
  static ExportDoneWindowplain* instance();
  static ExportDoneWindowplain* existing();

  QLabel* Label1() const { return label1_; }
  QLabel* Label5() const { return label5_; }
  LocalSettingsCheckBoxClass* ExportInfoWindowCheckBox() const { return checkBox_; }
  QPushButton* PushButton1() const { return pushButton1_; }

  void PushButton1_Action();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ExportDoneWindowplain();

  QLabel* label1_;
  QLabel* label5_;
  LocalSettingsCheckBoxClass* checkBox_;
  QPushButton* pushButton1_;
};

// After Arabic input was enabled in the drawing application.
class ExportAIDoneWindowplain : public QWidget {
  Q_OBJECT

 public:
  static ExportAIDoneWindowplain* instance();
  static ExportAIDoneWindowplain* existing();

  QLabel* ImageWell1() const { return imageWell1_; }
  QPushButton* BevelButton1() const { return bevelButton1_; }
  LocalSettingsCheckBoxClass* ExportInfoWindowCheckBoxForAI() const { return checkBox_; }

  void ImageWell1_Open();
  void BevelButton1_Action();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ExportAIDoneWindowplain();

  QLabel* imageWell1_;
  QPushButton* bevelButton1_;
  LocalSettingsCheckBoxClass* checkBox_;
};

namespace ExportNotices {

inline constexpr char ExportDoneKey[] = "ExportInfoWindowCheckBox";
inline constexpr char AIDoneKey[] = "ExportInfoWindowCheckBoxForAI";

// Whether the user silenced the notice (its local setting is True).
bool exportDoneSilenced();
bool aiDoneSilenced();

// Show the notice without waiting (a new one, or the open one brought to the front).
void showExportDone();
void showAIDone();

// What "Show Input Languages" opens: the system's input-source settings, through the drawing
// application's bridge, which installs itself here. Unset, the button does nothing.
void setInputSourceSettingsOpener(std::function<void()> opener);

}  // namespace ExportNotices

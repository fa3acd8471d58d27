#pragma once
// The developer window over the program's live dictionaries: a list on the left, and on the right
// one button per dictionary (the settings dictionaries, the debug dictionary and the two
// input-key tables) plus one that empties the debug dictionary. Each button lists the dictionary
// as its module holds it at the click. One window at a time; a closed one is destroyed.
#include <QPushButton>
#include <QWidget>

class DictionaryViewer;

class DictioneryViewerWin : public QWidget {
  Q_OBJECT

 public:
  // The open window, or a new hidden one with its list set up.
  static DictioneryViewerWin* instance();
  static bool isOpen();

  DictionaryViewer* ListBox1() const { return list_; }
  QPushButton* PushButton8() const { return buttons_[0]; }
  QPushButton* PushButton9() const { return buttons_[1]; }
  QPushButton* PushButton19() const { return buttons_[2]; }
  QPushButton* PushButton10() const { return buttons_[3]; }
  QPushButton* PushButton11() const { return buttons_[4]; }
  QPushButton* PushButton12() const { return buttons_[5]; }
  QPushButton* BevelButton1() const { return buttons_[6]; }
  QPushButton* PushButton13() const { return buttons_[7]; }
  QPushButton* PushButton14() const { return buttons_[8]; }

 protected:
  // The buttons keep their distance from the right edge; the list follows every edge.
  void resizeEvent(QResizeEvent* event) override;

 private:
  DictioneryViewerWin();

  void PushButton8_Action();
  void PushButton9_Action();
  void PushButton19_Action();
  void PushButton10_Action();
  void PushButton11_Action();
  void PushButton12_Action();
  void BevelButton1_Action();
  void PushButton13_Action();
  void PushButton14_Action();

  DictionaryViewer* list_;
  QPushButton* buttons_[9];
  int rightMargins_[9];
};

#pragma once
// The typing area of the main window: what is pasted or dropped into it arrives as plain text
// only, in the area's alignment.
#include "controls/ArabicTextClass.h"

class PlainTextArea : public ArabicTextClass {
  Q_OBJECT

 public:
  using ArabicTextClass::ArabicTextClass;

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
};

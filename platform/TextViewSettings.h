#pragma once
// The typing area's view settings: base writing direction, ligatures and paragraph alignment,
// applied to the whole document so that they hold for every paragraph, old and new.
#include <cstdint>

class QTextDocument;

namespace Platform {

class TextViewSettings {
 public:
  virtual ~TextViewSettings() = default;
  virtual void setBaseWritingDirection(QTextDocument& document, bool rightToLeft) = 0;
  // Every ligature the font offers.
  virtual void useAllLigatures(QTextDocument& document) = 0;
  // The text system's alignment codes: 0 left, 1 right, 2 centred, 3 justified, other natural.
  // Left and right are absolute: they do not swap under right-to-left.
  virtual void setAlignment(QTextDocument& document, int32_t code) = 0;
};

// The settings on Qt's own document options.
class QtTextViewSettings final : public TextViewSettings {
 public:
  void setBaseWritingDirection(QTextDocument& document, bool rightToLeft) override;
  void useAllLigatures(QTextDocument& document) override;
  void setAlignment(QTextDocument& document, int32_t code) override;
};

TextViewSettings& textViewSettings();

}  // namespace Platform

#include <gtest/gtest.h>

#include <QTextDocument>
#include <QTextOption>

#include "platform/SystemKeyboard.h"
#include "platform/TextViewSettings.h"

namespace {

TEST(SystemKeyboard, XkbLayoutsGetTheirMacNameAndWindowsIdentifier) {
  struct Row {
    const char* layout;
    const char* variant;
    const char* name;
    const char* identifier;
  };
  const Row rows[] = {
      {"us", "", "U.S.", "00000409"},         {"US", " ", "U.S.", "00000409"},
      {"us", "intl", "us(intl)", "us(intl)"}, {"us", "dvorak", "us(dvorak)", "us(dvorak)"},
      {"ara", "mac", "ara(mac)", "ara(mac)"}, {"gb", "", "gb", "gb"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.layout + std::string("/") + row.variant);
    EXPECT_EQ(Platform::macLayoutName(row.layout, row.variant), row.name);
    EXPECT_EQ(Platform::windowsLayoutIdentifier(row.layout, row.variant), row.identifier);
  }
}

TEST(SystemKeyboard, WithoutX11NothingIsKnownAndCapsLockReadsOff) {
  // The tests run offscreen: no desktop tells the layout.
  EXPECT_FALSE(Platform::keyboardLayout().currentLayoutName().has_value());
  EXPECT_FALSE(Platform::keyboardLayout().currentLayoutIdentifier().has_value());
  EXPECT_FALSE(Platform::keyboardState().capsLockOn());
}

TEST(TextViewSettings, AlignmentCodesStayAbsoluteUnderRightToLeft) {
  QTextDocument document;
  Platform::TextViewSettings& view = Platform::textViewSettings();
  view.setBaseWritingDirection(document, true);
  EXPECT_EQ(document.defaultTextOption().textDirection(), Qt::RightToLeft);

  const std::pair<int, Qt::Alignment> rows[] = {
      {0, Qt::AlignLeft | Qt::AlignAbsolute},
      {1, Qt::AlignRight | Qt::AlignAbsolute},
      {2, Qt::AlignHCenter},
  };
  for (const auto& [code, alignment] : rows) {
    view.setAlignment(document, code);
    EXPECT_EQ(document.defaultTextOption().alignment(), alignment) << code;
    EXPECT_EQ(document.defaultTextOption().textDirection(), Qt::RightToLeft) << code;
  }

  view.setBaseWritingDirection(document, false);
  EXPECT_EQ(document.defaultTextOption().textDirection(), Qt::LeftToRight);
}

TEST(TextViewSettings, AllLigaturesUndoesAFontThatRefusesShaping) {
  QTextDocument document;
  QFont font = document.defaultFont();
  font.setStyleStrategy(QFont::PreferNoShaping);
  document.setDefaultFont(font);
  Platform::textViewSettings().useAllLigatures(document);
  EXPECT_FALSE(document.defaultFont().styleStrategy() & QFont::PreferNoShaping);
}

}  // namespace

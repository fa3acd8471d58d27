#pragma once
// Rich text (RTF) to plain text: groups and control words, paragraph and line ends, tabs,
// \uN with \ucN, \'hh through the document's or the font's code page; font tables, style
// sheets, pictures, headers and \* destinations are left out.
#include <QByteArray>

#include "platform/DocumentTextReader.h"

namespace DocumentText {

// Deeper nesting than this is refused as damaged.
inline constexpr int kMaxRtfGroupDepth = 256;

ReadResult readRtfText(const QByteArray& bytes);

}  // namespace DocumentText

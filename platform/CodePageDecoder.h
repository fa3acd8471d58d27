#pragma once
// Legacy Windows code pages (1256 for Arabic, and the others RTF names) decoded through ICU.
#include <QByteArray>
#include <QString>

#include <optional>

namespace DocumentText {

// The bytes in code page codePage (1256, 1252, 10000...); nothing when ICU has no such page.
std::optional<QString> decodeCodePage(const QByteArray& bytes, int codePage);

// The code page of an RTF font character set (\fcharset), or 0 for "the document's own".
int codePageOfCharset(int charset);

}  // namespace DocumentText

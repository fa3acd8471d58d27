#include "platform/PlainTextDecoder.h"

#include <QStringDecoder>

#include "platform/CodePageDecoder.h"

namespace DocumentText {

namespace {

std::optional<QString> decodeStrictly(QByteArrayView bytes, QStringConverter::Encoding encoding) {
  QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (decoder.hasError() || !QStringView(text).isValidUtf16()) return std::nullopt;
  return text;
}

// Control characters other than tab, line ends and form feeds mean a binary file.
bool looksLikeText(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r' && u != u'\f' && u != u'\v')
      return false;
  }
  return true;
}

ReadResult checked(const std::optional<QString>& text) {
  if (!text) return ReadResult::failure(ReadError::Damaged);
  if (!looksLikeText(*text)) return ReadResult::failure(ReadError::NotText);
  return ReadResult::success(toLineFeeds(*text));
}

}  // namespace

ReadResult decodePlainText(const QByteArray& bytes) {
  std::optional<QString> text;
  const QByteArrayView view(bytes);
  if (view.startsWith("\xEF\xBB\xBF")) {
    text = decodeStrictly(view.sliced(3), QStringConverter::Utf8);
  } else if (view.startsWith("\xFF\xFE") || view.startsWith("\xFE\xFF")) {
    const bool little = view.startsWith("\xFF\xFE");
    if (view.size() % 2 == 0) {
      text = decodeStrictly(view.sliced(2),
                            little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    }
  } else {
    text = decodeStrictly(view, QStringConverter::Utf8);
    if (!text) text = decodeCodePage(bytes, 1256);
  }
  return checked(text);
}

ReadResult decodeUtf8Text(const QByteArray& bytes) {
  const QByteArrayView view(bytes);
  return checked(decodeStrictly(view.startsWith("\xEF\xBB\xBF") ? view.sliced(3) : view,
                                QStringConverter::Utf8));
}

}  // namespace DocumentText

#pragma once
// Legacy Windows code pages (1256 for Arabic, and the others RTF names) decoded through ICU.
#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <optional>

struct UConverter;

namespace DocumentText {

// Decodes through one ICU converter per code page, opened at its first use and kept: opening a
// converter costs far more than decoding a short run, and a reader decodes many short runs.
class CodePageDecoder {
 public:
  CodePageDecoder();
  ~CodePageDecoder();
  CodePageDecoder(const CodePageDecoder&) = delete;
  CodePageDecoder& operator=(const CodePageDecoder&) = delete;

  // The bytes in code page codePage (1256, 1252, 10000...); nothing when ICU has no such page.
  std::optional<QString> decode(const QByteArray& bytes, int codePage);

 private:
  struct Closer {
    void operator()(UConverter* converter) const;
  };
  // A page ICU does not have is kept as none, so that it is looked up only once.
  std::map<int, std::unique_ptr<UConverter, Closer>> converters_;
};

// One decoding with a converter of its own.
std::optional<QString> decodeCodePage(const QByteArray& bytes, int codePage);

// The code page of an RTF font character set (\fcharset), or 0 for "the document's own".
int codePageOfCharset(int charset);

}  // namespace DocumentText

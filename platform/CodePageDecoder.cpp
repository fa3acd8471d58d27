#include "platform/CodePageDecoder.h"

#include <unicode/ucnv.h>

#include <QList>
#include <vector>

namespace DocumentText {

namespace {

UConverter* openConverter(int codePage) {
  QList<QByteArray> names;
  if (codePage == 10000) names << "macintosh";
  if (codePage == 65001) names << "UTF-8";
  const QByteArray number = QByteArray::number(codePage);
  names << "windows-" + number << "cp" + number << "ibm-" + number;
  for (const QByteArray& name : names) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name.constData(), &status);
    if (U_SUCCESS(status) && converter) return converter;
    ucnv_close(converter);
  }
  return nullptr;
}

}  // namespace

void CodePageDecoder::Closer::operator()(UConverter* converter) const { ucnv_close(converter); }

CodePageDecoder::CodePageDecoder() = default;
CodePageDecoder::~CodePageDecoder() = default;

std::optional<QString> CodePageDecoder::decode(const QByteArray& bytes, int codePage) {
  // Code page numbers are 16-bit; no larger number is looked up, or kept.
  if (codePage <= 0 || codePage > 0xFFFF) return std::nullopt;
  auto found = converters_.find(codePage);
  if (found == converters_.end())
    found = converters_.emplace(codePage, openConverter(codePage)).first;
  UConverter* converter = found->second.get();
  if (!converter) return std::nullopt;
  if (bytes.isEmpty()) return QString();
  // No single byte becomes more than two UTF-16 units in these pages.
  std::vector<UChar> out(static_cast<size_t>(bytes.size()) * 2 + 1);
  UErrorCode status = U_ZERO_ERROR;
  // Resets the converter first, so nothing of the previous run carries over.
  const int32_t length =
      ucnv_toUChars(converter, out.data(), static_cast<int32_t>(out.size()), bytes.constData(),
                    static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  return QString(reinterpret_cast<const QChar*>(out.data()), length);
}

std::optional<QString> decodeCodePage(const QByteArray& bytes, int codePage) {
  return CodePageDecoder().decode(bytes, codePage);
}

int codePageOfCharset(int charset) {
  switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 0;
  }
}

}  // namespace DocumentText

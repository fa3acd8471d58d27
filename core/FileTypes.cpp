#include "core/FileTypes.h"

namespace FileTypes {

QString FileType::dialogFilter() const {
  QStringList patterns;
  for (const QString& ext : extensions) {
    patterns << QStringLiteral("*.") + ext;
    if (ext.toUpper() != ext) patterns << QStringLiteral("*.") + ext.toUpper();
  }
  return name + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

const FileType& arabickalvodocument() {
  static const FileType type{QStringLiteral("Arabic Kalvo Document"),
                             {QStringLiteral("qvdf")},
                             QStringLiteral("QVdc"),
                             QStringLiteral("TWqv")};
  return type;
}

const FileType& Text_Format_Documents() {
  static const FileType type{QStringLiteral("Text Documents"),
                             {QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("txt"),
                              QStringLiteral("text"), QStringLiteral("rtf"), QStringLiteral("csv")},
                             QStringLiteral("????"),
                             QStringLiteral("????")};
  return type;
}

}  // namespace FileTypes

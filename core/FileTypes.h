#pragma once
// The file types the program knows: its own documents and the text files it imports.
#include <QString>
#include <QStringList>

namespace FileTypes {

struct FileType {
  QString name;
  QStringList extensions;  // without the dot
  QString macType;
  QString macCreator;
  // The form an open or save dialog takes: "Arabic Kalvo Document (*.qvdf)".
  QString dialogFilter() const;
};

const FileType& arabickalvodocument();
const FileType& Text_Format_Documents();

}  // namespace FileTypes

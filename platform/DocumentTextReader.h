#pragma once
// Reads a document file (plain text, RTF, DOCX, Word 97) into plain text. The import command
// asks the installed reader; tests install their own.
#include <QString>

#include <memory>

namespace DocumentText {

// Files and inflated parts larger than this are refused rather than read.
inline constexpr qint64 kMaxDocumentBytes = 64LL * 1024 * 1024;

enum class ReadError {
  None,
  CannotOpen,   // missing, unreadable or a folder
  TooLarge,     // over kMaxDocumentBytes
  NotText,      // a binary file offered as text
  Damaged,      // cut off, corrupt, or not of the kind its name says
  Unsupported,  // a valid file this reader cannot open (encrypted, ZIP64, unknown method)
  ToolMissing,  // the Word 97 reader program is not installed
};

struct ReadResult {
  ReadError error = ReadError::None;
  QString text;  // line ends are line feeds; empty on failure
  bool ok() const { return error == ReadError::None; }
  static ReadResult success(QString text) { return {ReadError::None, std::move(text)}; }
  static ReadResult failure(ReadError error) { return {error, QString()}; }
};

class DocumentTextReader {
 public:
  virtual ~DocumentTextReader() = default;
  virtual ReadResult read(const QString& path) = 0;
};

// The installed reader; the Linux reader until another is installed (nullptr restores it).
DocumentTextReader& documentTextReader();
void setDocumentTextReader(std::shared_ptr<DocumentTextReader> reader);

// Line feeds for CR LF and lone CR, the line end of the typing area.
QString toLineFeeds(QString text);

}  // namespace DocumentText

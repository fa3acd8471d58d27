#pragma once
// The export conversion of one line at a time, for the exports whose steps never reach across a
// line end: the shaper, then ligatures, the font encoding, the digits and the NUL removal. Its
// buffers are kept from line to line, and (ExportLineConverter::kept) from export to export.
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/export/ExportConversion.h"
#include "engine/export/LineShaper.h"
#include "engine/export/Utf16LineWriter.h"
#include "engine/tables/EngineTables.h"

namespace ExportModule {

class ExportLineConverter {
 public:
  explicit ExportLineConverter(const KeyCodeSystemModule::EngineTables& tables);

  // Sets the converter up for an export: the code's steps and the digits, read afresh from the
  // tables (the ligature rows may have changed since). The buffers stay.
  void prepare(const ExportProfile& profile, int32_t numberConvert);

  // Appends the converted line, without its line break, to out.
  void convert(std::u32string_view line, std::u32string& out);
  // The same from UTF-16 into UTF-16: out holds written units, and grows as needed.
  void convert(std::u16string_view line, QString& out, qsizetype& written);
  // The same for the first line of text (up to its first CR or LF, or all of it), found as it
  // is read. Returns the line's length.
  size_t convertFirstLine(std::u16string_view text, QString& out, qsizetype& written);

  // The converter for these tables on this thread, prepared for the code and digits: the last
  // one, with its buffers, when it used the same tables, else a new one.
  static ExportLineConverter& kept(const KeyCodeSystemModule::EngineTables& tables,
                                   int32_t exportCode, int32_t numberConvert);
  // Lets the kept converter go after an export whose longest line was longer than is worth
  // holding the buffers for.
  static void releaseAfter(size_t longestLine);

 private:
  template <typename Out>
  void finish(Out& out);
  template <typename Out>
  void finishStretch(std::u32string& stretch, Out& out);
  void findStretches();
  void writeShaped(const KeyCodeSystemModule::ShapedLine& shaped, QString& out, qsizetype& written);
  void writePieces(QString& out, qsizetype& written);

  const KeyCodeSystemModule::EngineTables& tables_;
  ExportProfile profile_;
  int32_t numberConvert_ = 0;
  KeyCodeSystemModule::LineShaper shaper_;
  // Where the rows allow: everything from the line's order on, in one pass straight into the
  // UTF-16 result.
  std::optional<KeyCodeSystemModule::Utf16LineWriter> writer_;
  // A line longer than a piece is converted piece by piece (LineShaper::readFirstLineInPieces).
  bool cutsLines_ = false;
  KeyCodeSystemModule::LinePieces pieces_;
  std::u32string shaped_;
  // A long shaped line goes through the steps after the shaper in stretches that stay in the
  // cache, each starting where no ligature row reaches across (the rows' source characters).
  std::vector<size_t> stretchStarts_;
  std::u32string stretch_;
};

}  // namespace ExportModule

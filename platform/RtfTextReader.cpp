#include "platform/RtfTextReader.h"

#include <QHash>
#include <QSet>
#include <vector>

#include "platform/CodePageDecoder.h"

namespace DocumentText {

namespace {

enum class Destination { Text, FontTable, Skipped };

struct GroupState {
  Destination destination = Destination::Text;
  int unicodeFallback = 1;  // \ucN: characters that follow each \uN for older readers
  int codePage = 1252;
};

const QSet<QByteArray>& skippedDestinations() {
  static const QSet<QByteArray> words = [] {
    const QByteArray names =
        "colortbl stylesheet info pict header headerl headerr headerf footer footerl footerr "
        "footerf footnote object objdata fldinst themedata colorschememapping datastore "
        "latentstyles listtable listoverridetable rsidtbl xmlnstbl filetbl revtbl generator "
        "nonshppict bkmkstart bkmkend xe tc txe private userprops docvar template comment "
        "annotation atnid atnauthor mmathPr";
    const QList<QByteArray> list = names.split(' ');
    return QSet<QByteArray>(list.begin(), list.end());
  }();
  return words;
}

const QHash<QByteArray, char16_t>& characterWords() {
  static const QHash<QByteArray, char16_t> words{
      {"tab", u'\t'},      {"emdash", 0x2014},  {"endash", 0x2013},    {"bullet", 0x2022},
      {"lquote", 0x2018},  {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
      {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005},   {"zwj", 0x200D},
      {"zwnj", 0x200C},    {"ltrmark", 0x200E}, {"rtlmark", 0x200F},   {"cell", u'\t'},
      {"par", u'\n'},      {"line", u'\n'},     {"sect", u'\n'}};
  return words;
}

// \uN gives UTF-16 units one by one; a half pair left alone becomes U+FFFD.
QString withoutLoneSurrogates(QString text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;
    } else if (c.isSurrogate()) {
      text[i] = QChar::ReplacementCharacter;
    }
  }
  return text;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class RtfParser {
 public:
  explicit RtfParser(const QByteArray& in) : in_(in) {}

  ReadResult run() {
    qsizetype start = 0;
    while (start < in_.size() && QByteArrayView(" \t\r\n").contains(in_[start])) ++start;
    if (!QByteArrayView(in_).sliced(start).startsWith("{\\rtf")) return fail();
    pos_ = start;
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      if (c == '{') {
        if (!openGroup()) return fail();
      } else if (c == '}') {
        closeGroup();
        if (groups_.empty()) return ReadResult::success(toLineFeeds(withoutLoneSurrogates(out_)));
      } else if (c == '\\') {
        if (!controlSequence()) return fail();
      } else if (c == '\t') {
        character(u'\t');
      } else if (c == '\r' || c == '\n') {
        // Line ends in the file only wrap the source.
      } else if (static_cast<unsigned char>(c) >= 0x20) {
        textByte(c);
      }
    }
    return fail();  // the file ends inside a group
  }

 private:
  static ReadResult fail() { return ReadResult::failure(ReadError::Damaged); }

  bool skipping() const { return state_.destination != Destination::Text; }

  bool openGroup() {
    flush();
    if (groups_.size() >= kMaxRtfGroupDepth) return false;
    groups_.push_back(state_);
    fallbackLeft_ = 0;
    return true;
  }

  void closeGroup() {
    flush();
    if (groups_.empty()) return;
    state_ = groups_.back();
    groups_.pop_back();
    fallbackLeft_ = 0;
  }

  // True when this character is one of the fallbacks that follow a \uN.
  bool consumeFallback() {
    if (fallbackLeft_ <= 0) return false;
    --fallbackLeft_;
    return true;
  }

  void textByte(char byte) {
    if (skipping() || consumeFallback()) return;
    if (!pending_.isEmpty() && pendingCodePage_ != state_.codePage) flush();
    pendingCodePage_ = state_.codePage;
    pending_.append(byte);
  }

  void character(char16_t c) {
    if (skipping()) return;
    flush();
    out_.append(QChar(c));
  }

  void flush() {
    if (pending_.isEmpty()) return;
    std::optional<QString> text = decoder_.decode(pending_, pendingCodePage_);
    if (!text) text = decoder_.decode(pending_, 1252);
    out_.append(text.value_or(QString::fromLatin1(pending_)));
    pending_.clear();
  }

  bool controlSequence() {
    if (pos_ >= in_.size()) return false;
    const char c = in_[pos_];
    if (!isLetter(c)) return controlSymbol();
    const qsizetype wordStart = pos_;
    while (pos_ < in_.size() && isLetter(in_[pos_]) && pos_ - wordStart < 32) ++pos_;
    const QByteArray word = in_.mid(wordStart, pos_ - wordStart);
    bool hasParameter = false;
    long long parameter = 0;
    bool negative = false;
    if (pos_ < in_.size() && in_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    const qsizetype digitsStart = pos_;
    while (pos_ < in_.size() && isDigit(in_[pos_]) && pos_ - digitsStart < 10) {
      parameter = parameter * 10 + (in_[pos_] - '0');
      ++pos_;
    }
    hasParameter = pos_ > digitsStart;
    if (negative) parameter = -parameter;
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    return controlWord(word, hasParameter,
                       static_cast<int>(qBound(-2147483647LL, parameter, 2147483647LL)));
  }

  bool controlSymbol() {
    const char c = in_[pos_++];
    switch (c) {
      case '\\':
      case '{':
      case '}': textByte(c); return true;
      case '\'': {
        if (pos_ + 2 > in_.size()) return false;
        const int high = hexValue(in_[pos_]), low = hexValue(in_[pos_ + 1]);
        if (high < 0 || low < 0) return false;
        pos_ += 2;
        textByte(static_cast<char>(high * 16 + low));
        return true;
      }
      case '*':
        if (!consumeFallback()) destinationMark_ = true;
        return true;
      case '~': symbolCharacter(0x00A0); return true;
      case '_': symbolCharacter(0x2011); return true;
      case '\r':
      case '\n': symbolCharacter(u'\n'); return true;
      default: consumeFallback(); return true;  // \- \| \: and the like carry no text
    }
  }

  void symbolCharacter(char16_t c) {
    if (consumeFallback()) return;
    character(c);
  }

  bool controlWord(const QByteArray& word, bool hasParameter, int parameter) {
    if (word == "u" && hasParameter) {
      if (skipping()) return true;
      const int unit = parameter < 0 ? parameter + 65536 : parameter;
      if (unit >= 0 && unit <= 0xFFFF) character(static_cast<char16_t>(unit));
      fallbackLeft_ = state_.unicodeFallback;
      return true;
    }
    if (word == "bin") {
      // Binary data of the given length, never text.
      if (parameter < 0 || parameter > in_.size() - pos_) return false;
      pos_ += parameter;
      return true;
    }
    if (consumeFallback()) return true;
    const bool marked = destinationMark_;
    destinationMark_ = false;

    if (word == "fonttbl") {
      state_.destination = Destination::FontTable;
      return true;
    }
    if (marked || skippedDestinations().contains(word)) {
      if (state_.destination == Destination::Text || marked)
        state_.destination = Destination::Skipped;
      return true;
    }
    if (state_.destination == Destination::FontTable) {
      if (word == "f" && hasParameter) definingFont_ = parameter;
      if (word == "fcharset" && hasParameter)
        fontCodePages_[definingFont_] = codePageOfCharset(parameter);
      if (word == "cpg" && hasParameter) fontCodePages_[definingFont_] = parameter;
      return true;
    }
    if (word == "uc" && hasParameter) {
      state_.unicodeFallback = qBound(0, parameter, 16);
    } else if (word == "ansicpg" && hasParameter) {
      documentCodePage_ = parameter;
      state_.codePage = parameter;
    } else if (word == "mac") {
      documentCodePage_ = state_.codePage = 10000;
    } else if (word == "pc") {
      documentCodePage_ = state_.codePage = 437;
    } else if (word == "pca") {
      documentCodePage_ = state_.codePage = 850;
    } else if (word == "f" && hasParameter) {
      const int page = fontCodePages_.value(parameter, 0);
      state_.codePage = page > 0 ? page : documentCodePage_;
    } else if (word == "row") {
      if (!skipping()) {
        flush();
        if (out_.endsWith(u'\t')) out_.chop(1);
        out_.append(u'\n');
      }
    } else if (const auto found = characterWords().constFind(word);
               found != characterWords().constEnd()) {
      character(found.value());
    }
    return true;
  }

  const QByteArray& in_;
  qsizetype pos_ = 0;
  QString out_;
  QByteArray pending_;
  CodePageDecoder decoder_;
  int pendingCodePage_ = 1252;
  int documentCodePage_ = 1252;
  GroupState state_;
  std::vector<GroupState> groups_;
  int fallbackLeft_ = 0;
  bool destinationMark_ = false;
  int definingFont_ = 0;
  QHash<int, int> fontCodePages_;
};

}  // namespace

ReadResult readRtfText(const QByteArray& bytes) { return RtfParser(bytes).run(); }

}  // namespace DocumentText

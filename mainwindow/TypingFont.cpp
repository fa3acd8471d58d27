#include "mainwindow/TypingFont.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QStringList>

namespace TypingFont {
namespace {

QString matchFor(const char* pattern) {
  QString family;
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!wanted) return family;
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, wanted, &result);
  FcChar8* name = nullptr;
  FcLangSet* langs = nullptr;
  // fontconfig answers with some font whatever is installed; keep it only when it covers Arabic.
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch &&
      FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
      FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ar")) != FcLangDifferentLang)
    family = QString::fromUtf8(reinterpret_cast<const char*>(name));
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(wanted);
  return family;
}

}  // namespace

QString arabicFallback() {
  static const QString chosen = [] {
    QString family = matchFor(":lang=ar");
    if (family.isEmpty()) {
      const QStringList arabic = QFontDatabase::families(QFontDatabase::Arabic);
      if (!arabic.isEmpty()) family = arabic.first();
    }
    return family;
  }();
  return chosen;
}

QString familyFor(const QString& storedFamily) {
  if (!storedFamily.isEmpty() && QFontDatabase::hasFamily(storedFamily)) return storedFamily;
  return arabicFallback();
}

}  // namespace TypingFont

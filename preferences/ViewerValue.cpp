#include "preferences/ViewerValue.h"

#include <QByteArray>
#include <QDateTime>
#include <QHashFunctions>
#include <QObject>

#include <algorithm>
#include <cmath>

namespace ViewerValue {

namespace {

bool holdsObjectPointer(const QVariant& value) {
  return value.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

// "-#.0####": the whole part, a point, one to five decimals.
QString doubleText(double d) {
  QString text = QString::number(d, 'f', 5);
  while (text.endsWith(QLatin1Char('0')) && text.at(text.size() - 2) != QLatin1Char('.'))
    text.chop(1);
  if (text == QLatin1String("-0.0")) text = QStringLiteral("0.0");
  return text;
}

}  // namespace

bool isDictionary(const QVariant& value) {
  return value.metaType() == QMetaType::fromType<ViewerDictionaryPtr>();
}

ViewerDictionaryPtr dictionaryOf(const QVariant& value) {
  return isDictionary(value) ? value.value<ViewerDictionaryPtr>() : nullptr;
}

bool isBytes(const QVariant& value) { return value.typeId() == QMetaType::QByteArray; }

QVariant dictionaryValue(ViewerDictionaryPtr dictionary) {
  return QVariant::fromValue(std::move(dictionary));
}

int typeCode(const QVariant& value) {
  if (!value.isValid()) return Nil;
  if (value.typeId() == QMetaType::Nullptr) return NullObject;
  if (holdsObjectPointer(value)) return value.value<QObject*>() ? Object : NullObject;
  if (isDictionary(value)) return dictionaryOf(value) ? Object : NullObject;
  switch (value.typeId()) {
    case QMetaType::Int:
      return Integer;
    case QMetaType::Double:
      return Double;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
      return Date;
    case QMetaType::QString:
      return String;
    case QMetaType::QByteArray:
      return Object;
    case QMetaType::Bool:
      return Boolean;
    case QMetaType::QColor:
      return Colour;
    default:
      return OtherKindBase + value.typeId();
  }
}

QString getVariantType(const QVariant& value) { return QString::number(typeCode(value)); }

QString getVariantValue(const QVariant& value) {
  const int code = typeCode(value);
  switch (code) {
    case Nil:
      return QStringLiteral("-1");
    case NullObject:
      return QStringLiteral("Null");
    case Integer:
      return QString::number(value.toInt());
    case Double:
      return doubleText(value.toDouble());
    case Date:
      return value.typeId() == QMetaType::QDate
                 ? value.toDate().toString(Qt::ISODate)
                 : value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case String:
      return value.toString();
    case Object:
      if (isDictionary(value)) return QStringLiteral("Dictionary");
      if (isBytes(value)) return QString::fromUtf8(value.toByteArray());
      return QLatin1Char('#') +
             QString::number(static_cast<qint32>(qHash(value.value<QObject*>())));
    case Boolean:
      return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Colour: {
      const QColor c = value.value<QColor>();
      return QStringLiteral("(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
    }
    default:
      return QString();
  }
}

std::optional<QColor> textColour(int code, const QString& cellText) {
  switch (code) {
    case NullObject:
      return QColor(160, 0, 0);
    case Integer:
      return QColor(84, 127, 168);
    case Double:
      return QColor(18, 112, 65);
    case Date:
      return QColor(18, 139, 0);
    case String:
      return QColor(151, 83, 254);
    case Object:
      return cellText == QLatin1String("Null") ? QColor(255, 0, 0) : QColor(0, 0, 0);
    case Boolean:
      return QColor(31, 31, 255);
    case Colour: {
      // "(r,g,b)": drop the parentheses, then the three fields.
      const QStringList fields = cellText.mid(1, cellText.size() - 2).split(QLatin1Char(','));
      auto field = [&](int i) { return i < fields.size() ? fields[i].trimmed().toInt() : 0; };
      return QColor(std::clamp(field(0), 0, 255), std::clamp(field(1), 0, 255),
                    std::clamp(field(2), 0, 255));
    }
    default:
      return std::nullopt;
  }
}

QVariant fromSetting(const SettingValue& value) {
  struct Visitor {
    QVariant operator()(std::monostate) const { return QVariant(); }
    QVariant operator()(int32_t v) const { return QVariant(int(v)); }
    QVariant operator()(double v) const { return QVariant(v); }
    QVariant operator()(const QString& v) const { return QVariant(v); }
    QVariant operator()(bool v) const { return QVariant(v); }
    QVariant operator()(const SettingDate& v) const {
      return QVariant(QDateTime::fromSecsSinceEpoch(v.totalSeconds, Qt::UTC).toLocalTime());
    }
    QVariant operator()(const SettingColour& v) const {
      return QVariant(QColor(v.red, v.green, v.blue));
    }
  };
  return std::visit(Visitor{}, value);
}

ViewerDictionaryPtr fromSettings(const SettingsDictPtr& dictionary) {
  if (!dictionary) return nullptr;
  auto result = std::make_shared<ViewerDictionary>();
  for (const QString& key : dictionary->keys())
    result->entries.append({QVariant(key), fromSetting(dictionary->value(key))});
  return result;
}

ViewerDictionaryPtr fromCodes(const KeyCodeSystemModule::CodeDict& table) {
  QList<std::pair<int32_t, int32_t>> pairs;
  for (auto it = table.cbegin(); it != table.cend(); ++it) pairs.append({it.key(), it.value()});
  std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second < b.second : a.first < b.first;
  });
  auto result = std::make_shared<ViewerDictionary>();
  for (const auto& [key, value] : pairs) result->entries.append({QVariant(key), QVariant(value)});
  return result;
}

}  // namespace ViewerValue

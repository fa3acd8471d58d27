#include "keyboard/LocalSettingCheck.h"

#include "storage/DictionaryModule.h"
#include "storage/Errors.h"
#include "storage/JobGlobals.h"

namespace LocalSettingCheck {

QCheckBox* make(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                int pixelSize) {
  auto* box = new QCheckBox(caption, parent);
  const QString key = QString::fromLatin1(name);
  box->setObjectName(key);
  box->setGeometry(place);
  if (pixelSize > 0) {
    QFont font = box->font();
    font.setPixelSize(pixelSize);
    box->setFont(font);
  }
  box->setChecked(SettingConvert::toBool(DictionaryModule::GetvaluefromLocalSettings(key)));
  QObject::connect(box, &QCheckBox::toggled, box, [key](bool checked) {
    Errors::requireObject(JobGlobals::LocalSettings, "LocalSettings")
        .set(key, SettingValue(checked));
  });
  return box;
}

}  // namespace LocalSettingCheck

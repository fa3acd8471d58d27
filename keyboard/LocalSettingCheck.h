#pragma once
// A check box bound to the local setting of its own name: it shows the stored Boolean (unticked
// when absent) and stores every later change at once.
#include <QCheckBox>
#include <QRect>
#include <QString>

namespace LocalSettingCheck {

QCheckBox* make(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                int pixelSize = 0);

}  // namespace LocalSettingCheck

#pragma once
// Mac OS Roman text, which Qt has no codec for: every byte is one character.
#include <QByteArray>
#include <QString>

namespace MacRoman {
QString decode(const QByteArray& bytes);
}

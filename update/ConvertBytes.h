#pragma once
// A byte count as the download progress shows it: up to 512000 bytes in KB, above in MB, with
// two decimals and thousands grouped ("1,024.00 MB").
#include <QString>

QString ConvertBytes(qint64 bytes);

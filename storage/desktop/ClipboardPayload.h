#pragma once
// The pasteboard payload that prepares the drawing application for Arabic, kept in the Resources
// folder in its scrambled stored form and handed on as bytes, undecoded.
#include <QByteArray>

// The file "clpDataSml" as stored. It is read once per run: a missing file gives empty bytes for
// the rest of the run, even if the file appears later.
QByteArray clpDataSml();

namespace ClipboardPayload {
inline constexpr const char* FileName = "clpDataSml";
// Forgets the read, so the next call reads the file again. For tests only.
void forgetForTests();
}  // namespace ClipboardPayload

/*
 * Drives ImportModule::ImportText end to end. Each test queues a path in the scripted file dialog,
 * lets ImportText read that file into a TextArea, and then checks three things: the returned bool,
 * the text the target received and the messages recorded. Scoped helpers swap in scripted dialogs,
 * recorded messages and, where needed, a scripted or Linux document reader for the length of one
 * scope. WindowsMode flips the global platform flags the same way. The cases cover successful
 * reads in several formats, a cancelled dialog, unreadable files, a missing converter, and the
 * Windows mode that refuses word-processor files and reads other files as UTF-8.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/FileTypes.h"
#include "core/Globals.h"
#include "platform/LinuxDocumentTextReader.h"
#include "storage/import/ImportModule.h"
#include "tests/support/RecordingMessageService.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedDocumentTextReader.h"

namespace {

// Expected result of reading every format fixture. It mixes Arabic and Latin words, digits, tabs
// and three newline-terminated lines, so a reader that drops tabs, reorders runs or loses the
// final newline fails the comparison.
const QString kFixtureText = QStringLiteral(
    "هذا نص عربي قصير مع كلمات Arabic Kalvo\tورقم 2026 في السطر الأول\n"
    "السطر الثاني فيه 123 و 4567 مع Latin words وعلامة تبويب\tهنا\n"
    "والسطر الثالث ينتهي بكلمة end\n");

// AK_IMPORT_FIXTURES is a string literal macro, so the adjacent "/" joins it at compile time;
// fixture("text.doc") yields that folder followed by "/text.doc".
QString fixture(const QString& name) { return QStringLiteral(AK_IMPORT_FIXTURES "/") + name; }

// Target that ImportText writes into. It starts with non-empty text so the failure tests can show
// that the import clears it rather than leaving it untouched.
struct TextArea final : ImportModule::TextTarget {
  QString text = QStringLiteral("text from before");
  void setText(const QString& t) override { text = t; }
};

// RAII guard: it forces Windows mode for the lifetime of the object and restores the saved flags
// in the destructor, so a failed expectation cannot leak the mode into later tests.
struct WindowsMode {
  // Member initialisers run before the constructor body, so these hold the flags as they were, not
  // as forced.
  bool mac = Globals::TargetMacOSMode, win = Globals::TargetWin_32Mode;
  WindowsMode() {
    Globals::TargetMacOSMode = false;
    Globals::TargetWin_32Mode = true;
  }
  ~WindowsMode() {
    Globals::TargetMacOSMode = mac;
    Globals::TargetWin_32Mode = win;
  }
};

// One dialog object serves all four files. queueAnswer supplies one path per ImportText call, and
// afterwards the first recorded request shows the filter the dialog offered.
TEST(ImportText, ReadsTheChosenDocument) {
  ScopedScriptedDialogs dialogs;
  ScopedRecordingMessages messages;
  for (const char* name : {"text-cp1256.rtf", "text.docx", "text.doc", "text-utf16le-bom.txt"}) {
    dialogs->queueAnswer(fixture(name));
    TextArea area;
    // The streamed name identifies which fixture failed.
    EXPECT_TRUE(ImportModule::ImportText(area)) << name;
    EXPECT_EQ(area.text, kFixtureText) << name;
  }
  // Checked first so that first() is never called on an empty list.
  ASSERT_FALSE(dialogs->asked.isEmpty());
  EXPECT_EQ(dialogs->asked.first().filter, FileTypes::Text_Format_Documents().dialogFilter());
  // A successful read shows no message for any of the four formats.
  EXPECT_TRUE(messages->recorded.isEmpty());
}

TEST(ImportText, TextArrivesUnchanged) {
  ScopedScriptedDialogs dialogs;
  ScopedDocumentTextReader reader;
  // The scripted reader returns this text for any path. ImportText must hand it through without
  // altering tabs, blank lines or the mix of Arabic-Indic and ASCII digits.
  reader->answer = DocumentText::ReadResult::success(QStringLiteral("a\tb ١٢3\n\nc"));
  dialogs->queueAnswer(QStringLiteral("/somewhere/notes.rtf"));
  TextArea area;
  EXPECT_TRUE(ImportModule::ImportText(area));
  EXPECT_EQ(area.text, QStringLiteral("a\tb ١٢3\n\nc"));
  // The reader is asked exactly once, with the dialog's path unchanged.
  EXPECT_EQ(reader->paths, QStringList{QStringLiteral("/somewhere/notes.rtf")});
}

TEST(ImportText, CancelGivesFalseAndAnEmptyTarget) {
  // Both platform modes run. The optional builds WindowsMode only on the second pass and destroys
  // it at the end of that iteration, which restores the flags.
  for (const bool windows : {false, true}) {
    std::optional<WindowsMode> mode;
    if (windows) mode.emplace();
    ScopedScriptedDialogs dialogs;  // no answer queued: the dialog is cancelled
    TextArea area;
    EXPECT_FALSE(ImportModule::ImportText(area));
    // A cancel still writes empty text over the TextArea's initial content.
    EXPECT_TRUE(area.text.isEmpty());
    // Exactly one dialog request is made, even when it is cancelled.
    EXPECT_EQ(dialogs->asked.size(), 1);
  }
}

TEST(ImportText, UnreadableFilesGiveFalseAndAnEmptyTarget) {
  // message says whether the failure is shown to the user. Every unreadable case shows exactly one
  // message, while an empty file fails silently.
  const struct {
    const char* name;
    bool message;
  } cases[] = {{"cut-off.rtf", true}, {"cut-off.docx", true}, {"corrupt.docx", true},
               {"binary.txt", true},  {"corrupt.doc", true},  {"missing.txt", true},
               {"empty.txt", false}};
  for (const auto& c : cases) {
    ScopedScriptedDialogs dialogs;
    ScopedRecordingMessages messages;
    dialogs->queueAnswer(fixture(c.name));
    TextArea area;
    EXPECT_FALSE(ImportModule::ImportText(area)) << c.name;
    EXPECT_TRUE(area.text.isEmpty()) << c.name;
    EXPECT_EQ(messages->recorded.size(), c.message ? 1 : 0) << c.name;
  }
}

TEST(ImportText, MissingWordConverterIsExplained) {
  ScopedScriptedDialogs dialogs;
  ScopedRecordingMessages messages;
  // The real Linux reader is installed with a converter path that does not exist. Reading the .doc
  // fixture therefore fails with one message, whose explanation names the converter.
  ScopedDocumentTextReader<DocumentText::LinuxDocumentTextReader> reader(
      QStringLiteral("/nonexistent/antiword"));
  dialogs->queueAnswer(fixture("text.doc"));
  TextArea area;
  EXPECT_FALSE(ImportModule::ImportText(area));
  EXPECT_TRUE(area.text.isEmpty());
  ASSERT_EQ(messages->recorded.size(), 1);
  EXPECT_EQ(messages->recorded[0].message,
            QStringLiteral("Word 97-2003 documents cannot be read."));
  EXPECT_TRUE(messages->recorded[0].explanation.contains(QStringLiteral("antiword")));
}

TEST(ImportText, WindowsModeRefusesWordProcessorFiles) {
  WindowsMode mode;
  // Installed only to record calls. In Windows mode the extension check must refuse these files
  // before any reader is asked, which the empty paths list confirms at the end.
  ScopedDocumentTextReader reader;  // must not be asked
  // The names vary in letter case, so the refusal does not depend on the case of the extension.
  for (const char* name : {"NOTES.DOCX", "old.doc", "letter.Rtf"}) {
    ScopedScriptedDialogs dialogs;
    ScopedRecordingMessages messages;
    dialogs->queueAnswer(fixture(name));
    TextArea area;
    EXPECT_FALSE(ImportModule::ImportText(area)) << name;
    EXPECT_TRUE(area.text.isEmpty());
    ASSERT_EQ(messages->recorded.size(), 1) << name;
    // trimmed() tolerates whitespace around the stored message texts.
    EXPECT_EQ(messages->recorded[0].message.trimmed(),
              QStringLiteral("Microsoft Word not Installed!"));
    EXPECT_EQ(messages->recorded[0].explanation.trimmed(),
              QStringLiteral("Microsoft Word is required to open selected file types files"));
  }
  EXPECT_TRUE(reader->paths.isEmpty());
  // IsWordInstalled also reports false under the forced Windows mode.
  EXPECT_FALSE(ImportModule::IsWordInstalled());
}

TEST(ImportText, WindowsModeReadsOtherFilesAsUtf8) {
  WindowsMode mode;
  QTemporaryDir dir;
  const QString csv = dir.filePath(QStringLiteral("list.csv"));
  const QString text = dir.filePath(QStringLiteral("notes.text"));
  // Both files are written as UTF-8 with a CRLF line end; the .csv and .text extensions are
  // outside the refused set.
  for (const QString& path : {csv, text}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("بلد\t42\r\nend").toUtf8());
  }
  for (const QString& path : {csv, text}) {
    ScopedScriptedDialogs dialogs;
    dialogs->queueAnswer(path);
    TextArea area;
    EXPECT_TRUE(ImportModule::ImportText(area));
    // The CRLF pair becomes a single newline, so "42\r\nend" arrives as "42\nend".
    EXPECT_EQ(area.text, QStringLiteral("بلد\t42\nend"));
  }
}

TEST(ImportText, WindowsModeBadFilesGiveFalse) {
  WindowsMode mode;
  const struct {
    const char* name;
    // Expected trimmed message text, or nullptr when the failure is silent, which is the case only
    // for the empty file.
    const char* message;  // nullptr: nothing shown
  } cases[] = {{"no-such-file.txt", "Error accessing file."},
               {"binary.txt", "The file could not be imported."},
               {"text-cp1256.csv", "The file could not be imported."},  // not UTF-8
               {"empty.txt", nullptr}};
  for (const auto& c : cases) {
    ScopedScriptedDialogs dialogs;
    ScopedRecordingMessages messages;
    dialogs->queueAnswer(fixture(c.name));
    TextArea area;
    EXPECT_FALSE(ImportModule::ImportText(area)) << c.name;
    EXPECT_TRUE(area.text.isEmpty()) << c.name;
    // ASSERT ends the case before recorded[0] is indexed when the count is wrong.
    ASSERT_EQ(messages->recorded.size(), c.message ? 1 : 0) << c.name;
    if (c.message) {
      EXPECT_EQ(messages->recorded[0].message.trimmed(), QString(c.message));
    }
  }
}

}  // namespace

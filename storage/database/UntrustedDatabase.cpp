#include "storage/database/UntrustedDatabase.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <cstring>
#include <optional>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include "storage/database/DatabaseTables.h"
#include "storage/database/FirstPageCopy.h"
#include "storage/database/PageCipher.h"
#include "storage/database/PageReads.h"

namespace UntrustedDatabase {
namespace {

// The column types of the program's create statements.
const QSet<QString>& ownColumnTypes() {
  static const QSet<QString> types{"varchar", "boolean", "binary", "integer", "double"};
  return types;
}

bool equalNames(const char* a, const char* b) { return a && b && sqlite3_stricmp(a, b) == 0; }

// While a file opens, only its key check (a count of the schema table), reads of the program's
// tables and the pragma that stamps a new file pass.
int authorizeOpen(void*, int action, const char* first, const char* second, const char* database,
                  const char* trigger) {
  if (trigger || (database && !equalNames(database, "main"))) return SQLITE_DENY;
  switch (action) {
    case SQLITE_SELECT: return SQLITE_OK;
    case SQLITE_FUNCTION: return equalNames(second, "count") ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_PRAGMA: return equalNames(first, "user_version") ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_READ: {
      if (equalNames(first, "sqlite_master")) return SQLITE_OK;
      const QString table = QString::fromUtf8(first);
      const QString column = QString::fromUtf8(second);
      const bool ours = DatabaseTables::isKnownTable(table) &&
                        (DatabaseTables::isKnownColumn(table, column) ||
                         column.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0);
      return ours ? SQLITE_OK : SQLITE_DENY;
    }
    default: return SQLITE_DENY;
  }
}

struct Token {
  QString text;
  bool word = false;    // a bare word: a keyword, a name or a type
  bool quoted = false;  // a name in double quotes
};

// The tokens of a create statement as the program writes one: words, double-quoted names,
// parentheses and commas. Anything else (strings, numbers, operators, comments) gives none.
std::optional<QList<Token>> tokens(const QString& sql) {
  QList<Token> out;
  qsizetype i = 0;
  auto isWordStart = [](QChar c) { return c.isLetter() && c.unicode() < 128; };
  auto isWordPart = [](QChar c) {
    return c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_');
  };
  while (i < sql.size()) {
    const QChar c = sql[i];
    if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
      ++i;
    } else if (c == u'(' || c == u')' || c == u',') {
      out.append({QString(c)});
      ++i;
    } else if (isWordStart(c) || c == u'_') {
      const qsizetype start = i;
      while (i < sql.size() && isWordPart(sql[i])) ++i;
      out.append({sql.mid(start, i - start), true});
    } else if (c == u'"') {
      QString name;
      for (++i;; ++i) {
        if (i >= sql.size()) return std::nullopt;
        if (sql[i] == u'"') {
          if (i + 1 < sql.size() && sql[i + 1] == u'"') {
            name += u'"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        name += sql[i];
      }
      out.append({name, false, true});
    } else {
      return std::nullopt;
    }
  }
  return out;
}

// Whether sql is "CREATE TABLE table (column type, ...)" with exactly the table's columns in order,
// each with no type or one of the program's, and nothing else: no constraint, default or clause.
bool declaresOwnTable(const QString& sql, const QString& table) {
  const auto list = tokens(sql);
  if (!list) return false;
  qsizetype at = 0;
  auto keyword = [&](const char* word) {
    if (at >= list->size() || !(*list)[at].word ||
        (*list)[at].text.compare(QLatin1String(word), Qt::CaseInsensitive) != 0)
      return false;
    ++at;
    return true;
  };
  auto name = [&](const QString& expected) {
    if (at >= list->size() || (!(*list)[at].word && !(*list)[at].quoted) ||
        (*list)[at].text != expected)
      return false;
    ++at;
    return true;
  };
  auto punctuation = [&](char16_t mark) {
    if (at >= list->size() || (*list)[at].word || (*list)[at].quoted ||
        (*list)[at].text != QChar(mark))
      return false;
    ++at;
    return true;
  };
  if (!keyword("CREATE") || !keyword("TABLE") || !name(table) || !punctuation(u'(')) return false;
  const QStringList columns = DatabaseTables::columnsOf(table);
  for (qsizetype c = 0; c < columns.size(); ++c) {
    if (c > 0 && !punctuation(u',')) return false;
    if (!name(columns[c])) return false;
    if (at < list->size() && (*list)[at].word) {
      if (!ownColumnTypes().contains((*list)[at].text.toLower())) return false;
      ++at;
    }
  }
  return punctuation(u')') && at == list->size();
}

}  // namespace

Guard::Guard(sqlite3* db) : db_(db) {
  // What the program's files and statements need, and no more: texts and rows up to the cap,
  // statements of a few hundred bytes on at most the 9 columns of "rowid, *", short WHERE
  // clauses, and no compound selects, attached databases or triggers.
  sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, MaxRowBytes);
  sqlite3_limit(db_, SQLITE_LIMIT_SQL_LENGTH, 4096);
  sqlite3_limit(db_, SQLITE_LIMIT_COLUMN, 16);
  sqlite3_limit(db_, SQLITE_LIMIT_EXPR_DEPTH, 16);
  sqlite3_limit(db_, SQLITE_LIMIT_COMPOUND_SELECT, 1);
  sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_limit(db_, SQLITE_LIMIT_TRIGGER_DEPTH, 0);
  sqlite3_progress_handler(db_, StepsPerLook, &Guard::onProgress, this);
  sqlite3_set_authorizer(db_, authorizeOpen, nullptr);
}

Guard::~Guard() {
  sqlite3_progress_handler(db_, 0, nullptr, nullptr);
  sqlite3_set_authorizer(db_, nullptr, nullptr);
}

void Guard::startStatement() {
  looks_ = 0;
  spent_ = false;
}

void Guard::endOpen() { sqlite3_set_authorizer(db_, nullptr, nullptr); }

int Guard::onProgress(void* guard) {
  auto* self = static_cast<Guard*>(guard);
  if (++self->looks_ <= LooksPerStatement) return 0;
  self->spent_ = true;
  return 1;
}

SchemaVerdict checkSchema(sqlite3* db) {
  const FirstPageCopy::Result copy = FirstPageCopy::copy(db);
  if (PageReads::refusedRead(db))
    return {0, {RefusalCheck::PageSize, QStringLiteral("its header gives pages of another size")}};
  if (copy.errorCode != SQLITE_OK) return {copy.errorCode, {}};
  const auto rows = SchemaPage::read(copy.start);
  if (!rows)
    return {0,
            {RefusalCheck::SchemaLayout,
             QStringLiteral("its schema does not lie in one plain first page")}};
  return {0, schemaRefusal(*rows, copy.pageCount)};
}

Refusal fileGeometryRefusal(const QString& name) {
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const auto page = PageCipher::decrypt(file.read(PageCipher::PageSize));
  if (!page) return {};
  // The engine writes whole pages only; the missing bytes of a partial page would read as zeros.
  if (file.size() % PageCipher::PageSize != 0)
    return {RefusalCheck::LastPageCut, QStringLiteral("its last page is cut short")};
  return geometryRefusal(*page);
}

Refusal geometryRefusal(const QByteArray& imageStart) {
  if (imageStart.size() < PageCipher::PageSize)
    return {RefusalCheck::FirstPageCut, QStringLiteral("its first page is cut short")};
  const auto byte = [&](int at) { return static_cast<quint8>(imageStart[at]); };
  const int pageSize = byte(16) << 8 | byte(17);  // 1 stands for 65536
  if (pageSize != PageCipher::PageSize)
    return {RefusalCheck::PageSize, QStringLiteral("its header gives pages of another size")};
  if (byte(20) != PageCipher::ReservedBytes)
    return {RefusalCheck::ReservedBytes,
            QStringLiteral("its header gives pages another reserved space")};
  // Rollback-journal format, and the payload fractions SQLite requires.
  if (byte(18) != 1 || byte(19) != 1 || byte(21) != 64 || byte(22) != 32 || byte(23) != 32)
    return {RefusalCheck::FileFormat, QStringLiteral("its header gives another file format")};
  return {};
}

Refusal schemaRefusal(const QList<SchemaPage::Row>& rows, qint64 pageCount) {
  using enum RefusalCheck;
  QSet<QString> seen;
  QHash<qint64, QString> roots;
  for (const SchemaPage::Row& row : rows) {
    if (row.type != u"table") return {NotATable, "it holds the " + row.type + " " + row.name};
    if (row.tableName != row.name || !DatabaseTables::isKnownTable(row.name))
      return {ForeignTable, "it holds the table " + row.name};
    if (seen.contains(row.name)) return {DoubledTable, "it holds the table " + row.name + " twice"};
    seen.insert(row.name);
    // Page 1 is the schema's; a table writing into another's pages overwrites its rows.
    if (row.rootPage < 2) return {NoOwnPages, "the table " + row.name + " has no pages of its own"};
    if (row.rootPage > pageCount)
      return {RootPastEnd, "the table " + row.name + " starts past the file's end"};
    if (roots.contains(row.rootPage))
      return {SharedRoot, "the tables " + roots.value(row.rootPage) + " and " + row.name +
                              " share their pages"};
    roots.insert(row.rootPage, row.name);
    if (!row.sql || !declaresOwnTable(*row.sql, row.name))
      return {Declaration, "the table " + row.name + " is not declared as the program declares it"};
  }
  return {};
}

}  // namespace UntrustedDatabase

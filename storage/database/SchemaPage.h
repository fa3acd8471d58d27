#pragma once
// The rows of a database's schema table (sqlite_master) read from the bytes of its first page as
// the file stores them. Only a schema that lies wholly in the first page is read: one leaf page,
// no record spilling onto another page. Every schema the program writes is that small.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace SchemaPage {

struct Row {
  QString type;
  QString name;
  QString tableName;
  qint64 rootPage = 0;
  std::optional<QString> sql;  // none for SQL NULL
};

// The rows of the schema, in the order of the page's cells; an empty list for a database without
// pages. None when the bytes are not such a page: a bad header, a text encoding other than UTF-8,
// an interior page, a record that overflows or leaves the page, a field of the wrong kind.
std::optional<QList<Row>> read(const QByteArray& imageStart);

}  // namespace SchemaPage

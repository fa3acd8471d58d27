#pragma once
// One row for each class of crafted file that changes the pages under the cipher or the tables'
// place in them: every other page size the header can claim (65536 written as 1), page sizes
// SQLite itself rejects, other reserved bytes per page, tables whose root page is shared, zero,
// past the file's end or its own child, overflow chains that loop or lead to page 1 or into a
// table, a last overflow page that leads on anywhere, freelists that loop, hold a table's page or
// hold more pages than the header counts, and a file cut inside its last page. Each is made from
// a real file of the program, in place, the way an outsider with the program's key makes it, and
// names the one check that must refuse it.
#include <QString>
#include <functional>
#include <vector>

#include "storage/database/Refusal.h"

namespace CraftedPages {

struct Case {
  QString what;
  RefusalCheck check;
  // Changes the file, whose first two tables are named; empty when it worked.
  std::function<QString(const QString& file, const QString& first, const QString& second)> craft;
};

std::vector<Case> cases();

}  // namespace CraftedPages

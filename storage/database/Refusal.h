#pragma once
// Why a file is refused as not one of the program's: the check that refused it, and the same in
// words for the error message. The user sees one message whichever check it was; the check tells
// them apart for a reader of the error and for the tests.
#include <QString>

enum class RefusalCheck {
  None,
  // The first page's header (UntrustedDatabase::geometryRefusal) and the file's size.
  FirstPageCut,
  LastPageCut,
  PageSize,  // also a read of another page size
  ReservedBytes,
  FileFormat,
  // The schema on the first page (UntrustedDatabase::schemaRefusal).
  SchemaLayout,
  NotATable,
  ForeignTable,
  DoubledTable,
  NoOwnPages,
  RootPastEnd,
  SharedRoot,
  Declaration,
  // The walk over every page (PageWalk.h).
  PageLayout,
  PageOutsideFile,
  PageTwice,
  OverflowEnd,
  FreelistCount,
  // The engine's quick check.
  QuickCheck,
  // A read that asks for more than the program writes.
  RowTooLarge,
  PastLimits,
};

struct Refusal {
  RefusalCheck check = RefusalCheck::None;
  QString why;
  bool refused() const { return check != RefusalCheck::None; }
};

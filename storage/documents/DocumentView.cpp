/*
 * Keeps the one installed view; view() gives null until setView stores one.
 */
#include "storage/documents/DocumentView.h"

namespace DocumentModule {
namespace {
DocumentView* installed = nullptr;
}

DocumentView* view() { return installed; }
void setView(DocumentView* view) { installed = view; }
}  // namespace DocumentModule

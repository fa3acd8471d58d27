#pragma once
// Large result buffers: a first write to each fresh page of memory costs a page fault, which for
// a buffer of many MiB costs as much as the conversion's own pass over it.
#include <cstddef>

namespace KeyCodeSystemModule {

// Asks for the buffer's whole 2 MiB stretches to be backed by huge pages, where the platform
// offers them: one fault for each 2 MiB instead of one for each 4 KiB. A hint only; below a few
// MiB it does nothing.
void adviseLargeBuffer(void* data, size_t bytes);

}  // namespace KeyCodeSystemModule

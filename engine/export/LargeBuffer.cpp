#include "engine/export/LargeBuffer.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace KeyCodeSystemModule {

void adviseLargeBuffer(void* data, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr uintptr_t hugePage = uintptr_t{2} << 20;
  if (bytes < 2 * hugePage) return;
  const auto begin = reinterpret_cast<uintptr_t>(data);
  const uintptr_t first = (begin + hugePage - 1) & ~(hugePage - 1);
  const uintptr_t last = (begin + bytes) & ~(hugePage - 1);
  // Only the whole huge pages inside the buffer: the memory around it is not ours to advise.
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace KeyCodeSystemModule

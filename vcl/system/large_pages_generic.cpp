#include "vcl/system/large_pages.h"

namespace vcl::sys {

// No huge-page mappings here: the allocator's aligned memory holds large images too.
LargeBlock MapLarge(std::size_t) { return {}; }

} // namespace vcl::sys

// Hints to the operating system about large blocks of memory.
#pragma once

#include <cstddef>

namespace vz {

// Asks that the pages of a large block about to be filled (a book's table of rows) come in
// large pages where the system offers them: a few page faults instead of one every 4 kB,
// which otherwise cost a fifth of reading a big book. Does nothing for small blocks or
// where unsupported.
void preferLargePages(const void *data, std::size_t bytes);

} // namespace vz

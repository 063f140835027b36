// Where the C library puts big, short-lived buffers such as decoded pictures: in mappings of
// their own, given back to the system when freed, rather than in the heap, whose top keeps
// what it once held.
#pragma once

namespace engine {

// Buffers of a mebibyte and more get their own mapping from now on; once per process is
// enough, and a C library without the setting is left as it is.
void mapLargeBuffersApart();

} // namespace engine

// The C library keeps the memory of freed big texts for later allocations (glibc hands back only
// what lies at the top of its heap); a box that drops one asks for it to go back to the system.
#pragma once

namespace zurvane {

// Once the event being handled has run to its end (and with it everything that let go of the
// text: the other box, the clipboard's copy), free memory goes back to the system. Calls before
// that make one.
void return_freed_memory_later();

}  // namespace zurvane

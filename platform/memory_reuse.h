#pragma once

namespace tarveny {

// Picture work allocates and frees frames of a megabyte or more all the time. By default
// glibc hands such blocks back to the system and maps new ones afresh, so every new frame
// is touched page by page for the first time: slow in virtual machines, and threads doing
// it at once wait for each other in the kernel (the show movie's slots render side by
// side). Called once at the start of a program, before other threads: blocks below
// 32 MiB come from the heap, and up to 64 MiB of freed memory is kept there for reuse.
// Nothing changes without glibc.
void KeepFreedPictureMemory();

}  // namespace tarveny

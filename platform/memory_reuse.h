#pragma once

namespace tarveny {

// Picture work allocates and frees frames of a megabyte or more all the time. By default
// glibc hands such blocks back to the system and maps new ones afresh, so every new frame
// is touched page by page for the first time: slow in virtual machines, and threads doing
// it at once wait for each other in the kernel (the show movie's slots render side by
// side). Called once at the start of a program, before other threads: blocks below
// 32 MiB come from the heap, and up to 16 MiB of freed memory is kept at the top of each
// thread's heap for reuse (a thread's heap holds at most 64 MiB: a larger amount kept there
// is never given back, and the heaps of the threads that draw the frames kept every
// export's pictures). Nothing changes without glibc.
void KeepFreedPictureMemory();

// Gives the memory freed in every thread's heap back to the system. Kept for reuse (above),
// and spread over the heaps of the threads that drew and encoded, the frames of an export
// otherwise stay with the program after it: called when a long job such as an export has
// ended. Nothing without glibc.
void ReturnFreedMemory();

}  // namespace tarveny

/*
 * Calls KeepFreedPictureMemory before RunTarveny, whose result becomes the exit code.
 */
#include "app/run_tarveny.h"
#include "platform/memory_reuse.h"

int main(int argc, char** argv) {
    tarveny::KeepFreedPictureMemory();
    return tarveny::RunTarveny(argc, argv);
}

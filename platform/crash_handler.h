#pragma once

namespace tarveny {

// Writes a crash report when the program dies of a fault, an abort or an uncaught
// exception.
class CrashHandler {
  public:
    // Gives the calling thread an alternate signal stack, so that a stack overflow on it
    // is still reported. The main thread gets one when the handler is installed; the
    // program's worker threads call this when they start. Harmless when repeated.
    static void PrepareThread();
};

}  // namespace tarveny

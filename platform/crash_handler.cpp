#include "platform/crash_handler.h"

#include <signal.h>

#include <memory>

namespace tarveny {
namespace {

// Enough for the handler's own frames and its formatting buffers.
constexpr std::size_t kAlternateStackSize = 64 * 1024;

// A thread's alternate stack, switched off before its memory goes with the thread.
class AlternateStack {
  public:
    AlternateStack() : memory_(std::make_unique<char[]>(kAlternateStackSize)) {
        stack_t stack{};
        stack.ss_sp = memory_.get();
        stack.ss_size = kAlternateStackSize;
        installed_ = sigaltstack(&stack, nullptr) == 0;
    }
    ~AlternateStack() {
        if (installed_) {
            stack_t off{};
            off.ss_flags = SS_DISABLE;
            sigaltstack(&off, nullptr);
        }
    }
    AlternateStack(const AlternateStack&) = delete;
    AlternateStack& operator=(const AlternateStack&) = delete;

  private:
    std::unique_ptr<char[]> memory_;
    bool installed_ = false;
};

}  // namespace

void CrashHandler::PrepareThread() {
    thread_local AlternateStack stack;
}

}  // namespace tarveny

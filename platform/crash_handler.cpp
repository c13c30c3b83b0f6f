#include "platform/crash_handler.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <memory>

#include "platform/crash_line.h"
#include "platform/crash_marker.h"
#include "platform/exception_codes.h"
#include "platform/folders.h"
#include "platform/module_sections.h"
#include "platform/program_version.h"

extern char** environ;

// The order of a crash: lines 1 to 4 of the report, the registers and the call stack go to
// the log (one write a line, CR LF); then the marker is written and the reporter started;
// last the signal takes its course. Everything lives in static storage, made ready at
// installation, because a crashed process may have a broken allocator.

namespace tarveny {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT};
constexpr std::size_t kSignalCount = std::size(kSignals);
constexpr std::size_t kAlternateStackSize = 64 * 1024;
constexpr std::size_t kMapsCapacity = 512 * 1024;
// Enough frames for any real call chain; a runaway recursion stops here (each line is a
// write-through write to the log).
constexpr int kMaxFrames = 256;

struct CrashState {
    char program[PATH_MAX];
    char logPath[PATH_MAX];
    char markerPath[PATH_MAX];
    char location[128];
    char reportFlag[16];
    char* reporterArguments[5];
    bool canShowDialog;
    struct sigaction previous[kSignalCount];
    std::terminate_handler previousTerminate;
    std::atomic<pid_t> reportingThread;
    char maps[kMapsCapacity];
    char exceptionText[512];
    CrashLine line;
    ModuleSection where;
};

CrashState crash;
std::atomic<bool> installed{false};

bool CopyPath(char* target, const std::string& path) {
    if (path.size() >= PATH_MAX) {
        return false;
    }
    path.copy(target, path.size());
    target[path.size()] = '\0';
    return true;
}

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

// Writes the line to the log (when it is open) in one write, and clears it.
void Flush(int log) {
    if (log >= 0) {
        [[maybe_unused]] const ssize_t written = write(log, crash.line.Data(), crash.line.Size());
    }
    crash.line.Clear();
}

void WriteRegisters(int log, const ucontext_t& context) {
#if defined(__x86_64__)
    const greg_t* r = context.uc_mcontext.gregs;
    const auto hex = [](greg_t value) { return static_cast<uint64_t>(value); };
    crash.line.Text("\r\nRegisters:\r\n");
    Flush(log);
    crash.line.Text("RAX:").Hex(hex(r[REG_RAX]), 16).End().Text("RBX:").Hex(hex(r[REG_RBX]), 16).End();
    crash.line.Text("RCX:").Hex(hex(r[REG_RCX]), 16).End().Text("RDX:").Hex(hex(r[REG_RDX]), 16).End();
    crash.line.Text("RSI:").Hex(hex(r[REG_RSI]), 16).End().Text("RDI:").Hex(hex(r[REG_RDI]), 16).End();
    Flush(log);
    const int high[] = {REG_R8, REG_R9, REG_R10, REG_R11, REG_R12, REG_R13, REG_R14, REG_R15};
    const char* highNames[] = {"R8:", "R9:", "R10:", "R11:", "R12:", "R13:", "R14:", "R15:"};
    for (std::size_t i = 0; i < std::size(high); ++i) {
        crash.line.Text(highNames[i]).Hex(hex(r[high[i]]), 16).End();
    }
    Flush(log);
    // CS, GS and FS, and SS where the kernel saved it, are packed into one register.
    const auto segments = static_cast<uint64_t>(r[REG_CSGSFS]);
    const uint64_t ss = (context.uc_flags & 0x2) != 0 ? (segments >> 48) & 0xFFFF : 0;  // UC_SIGCONTEXT_SS
    crash.line.Text("CS:RIP:").Hex(segments & 0xFFFF, 4).Text(":").Hex(hex(r[REG_RIP]), 16).End();
    Flush(log);
    crash.line.Text("SS:RSP:").Hex(ss, 4).Text(":").Hex(hex(r[REG_RSP]), 16).Text("  RBP:").Hex(hex(r[REG_RBP]), 16).End();
    Flush(log);
    crash.line.Text("FS:").Hex((segments >> 32) & 0xFFFF, 4).Text("  GS:").Hex((segments >> 16) & 0xFFFF, 4).End();
    Flush(log);
    crash.line.Text("Flags:").Hex(hex(r[REG_EFL]), 8).End();
    Flush(log);
#else
    static_cast<void>(context);
    crash.line.Text("\r\nRegisters:\r\n");
    Flush(log);
#endif
}

void WriteStackLine(int log, const ProcessMaps& maps, uintptr_t address, uintptr_t frame) {
    FindModuleSection(maps, address, crash.where);
    crash.line.Hex(address, 16).Text("  ").Hex(frame, 16).Text("  ").Hex(crash.where.section, 4).Text(":");
    crash.line.Hex(crash.where.offset, 16).Text(" ").Text(crash.where.module).End();
    Flush(log);
}

// Where the chain of frame pointers continues when the faulting code keeps none (the C
// library is built without them, so RBP there may hold anything): the first slot above
// the stack pointer that holds a pointer further up the stack followed by a return address
// into executable code, as a function that saved RBP on entry leaves them. 0 when none.
uintptr_t FindSavedFrame(const ProcessMaps& maps, const MemoryMapping& stack, uintptr_t stackPointer) {
    constexpr uintptr_t kSearchReach = 64 * 1024;
    const uintptr_t last = std::min(stack.end - 2 * sizeof(uintptr_t), stackPointer + kSearchReach);
    for (uintptr_t slot = stackPointer & ~(sizeof(uintptr_t) - 1); slot <= last; slot += sizeof(uintptr_t)) {
        const auto* words = reinterpret_cast<const uintptr_t*>(slot);
        MemoryMapping code;
        if (words[0] > slot && words[0] < stack.end && words[0] % sizeof(uintptr_t) == 0 &&
            maps.Find(words[1], code) && code.executable) {
            return slot;
        }
    }
    return 0;
}

// The faulting instruction, then the chain of frame pointers: from a frame the return
// address is the word after it and the next frame the word at it. Every read stays inside
// the mapping of the faulting stack pointer.
void WriteFrameChainStack(int log, const ProcessMaps& maps, uintptr_t instruction, uintptr_t frame,
                          uintptr_t stackPointer) {
    crash.line.Text("\r\nCall stack:\r\n").Text("Address   Frame     Logical addr  Module\r\n");
    Flush(log);
    WriteStackLine(log, maps, instruction, frame);
    // After a stack overflow the stack pointer lies beyond the stack: its frames are read
    // in the mapping of the frame pointer instead.
    MemoryMapping stack;
    if (!maps.Find(stackPointer, stack) && !maps.Find(frame, stack)) {
        return;
    }
    stackPointer = std::max(stackPointer, stack.start);
    const auto holds = [&](uintptr_t at) {
        return at % sizeof(uintptr_t) == 0 && at >= stack.start && at <= stack.end - 2 * sizeof(uintptr_t);
    };
    const auto nextOf = [](uintptr_t at) { return reinterpret_cast<const uintptr_t*>(at)[0]; };
    if (!holds(frame) || nextOf(frame) <= frame || !holds(nextOf(frame))) {
        frame = FindSavedFrame(maps, stack, stackPointer);
    }
    for (int count = 0; count < kMaxFrames && frame != 0 && holds(frame); ++count) {
        const auto* words = reinterpret_cast<const uintptr_t*>(frame);
        const uintptr_t next = words[0];
        const uintptr_t returnAddress = words[1];
        if (next <= frame || !holds(next)) {
            return;
        }
        WriteStackLine(log, maps, returnAddress, next);
        frame = next;
    }
}

void WriteReport(uint32_t code, const char* detail, const ucontext_t* context) {
    const int log = crash.logPath[0] == '\0'
                        ? -1
                        : open(crash.logPath, O_WRONLY | O_CREAT | O_APPEND | O_SYNC | O_CLOEXEC, 0644);
    ProcessMaps maps;
    maps.Load(crash.maps, sizeof crash.maps);
    uintptr_t instruction = 0, stackPointer = 0, frame = 0;
#if defined(__x86_64__)
    if (context != nullptr) {
        instruction = static_cast<uintptr_t>(context->uc_mcontext.gregs[REG_RIP]);
        stackPointer = static_cast<uintptr_t>(context->uc_mcontext.gregs[REG_RSP]);
        frame = static_cast<uintptr_t>(context->uc_mcontext.gregs[REG_RBP]);
    }
#endif
    crash.line.Text("//=====================================================\r\n");
    Flush(log);
    crash.line.Text(crash.program).End();
    Flush(log);
    crash.line.Text("Ver: ").Text(kProgramVersion).Text("\r\nException code: ").Hex(code, 8).Text(" ");
    crash.line.Text(ExceptionCodeName(code));
    if (detail[0] != '\0') {
        crash.line.Text(" ").Text(detail);
    }
    crash.line.End();
    Flush(log);
    FindModuleSection(maps, instruction, crash.where);
    crash.line.Text("Fault address:  ").Hex(instruction, 16).Text(" ").Hex(crash.where.section, 2).Text(":");
    crash.line.Hex(crash.where.offset, 16).Text(" ").Text(crash.where.module).End();
    Flush(log);
    // The location the user sends to support: version, address, section and offset.
    crash.line.Text(kProgramVersion).Text(" ").Hex(instruction, 16).Text(" ").Hex(crash.where.section, 2);
    crash.line.Text(":").Hex(crash.where.offset, 16);
    const std::size_t length = std::min(crash.line.Size(), sizeof crash.location - 1);
    for (std::size_t i = 0; i < length; ++i) {
        crash.location[i] = crash.line.Data()[i];
    }
    crash.location[length] = '\0';
    crash.line.Clear();
    if (context != nullptr) {
        WriteRegisters(log, *context);
        WriteFrameChainStack(log, maps, instruction, frame, stackPointer);
    }
    if (log >= 0) {
        close(log);
    }
}

void WriteMarker() {
    const int marker = open(crash.markerPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (marker < 0) {
        return;
    }
    crash.line.Text(crash.logPath).Text("\n").Text(crash.location).Text("\n");
    Flush(marker);
    close(marker);
}

// `<program> --crash-report <log> <location>` in a fresh process; vfork, not fork: fork's
// handlers take the allocator's locks, which the crashed thread may hold.
void StartReporter() {
    if (!crash.canShowDialog || crash.program[0] == '\0') {
        return;
    }
    const pid_t child = vfork();
    if (child == 0) {
        close_range(3, ~0U, 0);
        execve(crash.program, crash.reporterArguments, environ);
        _exit(127);
    }
}

void RestoreDefault(int number) {
    struct sigaction action{};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
}

[[noreturn]] void WaitForTheEnd() {
    for (;;) {
        const timespec second{1, 0};
        nanosleep(&second, nullptr);
    }
}

// True for the first crash, which reports. A signal on the thread that is reporting ends
// the process by its default action; any on another thread waits for the end.
bool BeginReport(int number) {
    const pid_t self = gettid();
    pid_t expected = 0;
    if (crash.reportingThread.compare_exchange_strong(expected, self)) {
        return true;
    }
    if (expected == self) {
        RestoreDefault(number);
        raise(number);
        return false;
    }
    WaitForTheEnd();
}

void PassOn(int number, siginfo_t* info, void* context) {
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        if (kSignals[i] != number) {
            continue;
        }
        const struct sigaction& kept = crash.previous[i];
        if ((kept.sa_flags & SA_SIGINFO) != 0 && kept.sa_sigaction != nullptr) {
            kept.sa_sigaction(number, info, context);
            return;
        }
        if ((kept.sa_flags & SA_SIGINFO) == 0 && kept.sa_handler != SIG_DFL && kept.sa_handler != SIG_IGN) {
            kept.sa_handler(number);
            return;
        }
    }
    RestoreDefault(number);
    raise(number);
}

void OnSignal(int number, siginfo_t* info, void* rawContext) {
    if (!BeginReport(number)) {
        return;
    }
    const auto* context = static_cast<const ucontext_t*>(rawContext);
    uintptr_t stackPointer = 0;
#if defined(__x86_64__)
    stackPointer = static_cast<uintptr_t>(context->uc_mcontext.gregs[REG_RSP]);
#endif
    const uint32_t code = ExceptionCodeOfSignal(number, info->si_code, reinterpret_cast<uintptr_t>(info->si_addr),
                                                stackPointer);
    WriteReport(code, "", context);
    WriteMarker();
    StartReporter();
    PassOn(number, info, rawContext);
}

[[noreturn]] void OnTerminate() {
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& exception) {
            CopyPath(crash.exceptionText, std::string(exception.what()).substr(0, sizeof crash.exceptionText - 1));
        } catch (...) {
        }
    }
    if (BeginReport(SIGABRT)) {
        ucontext_t context;
        getcontext(&context);
        WriteReport(kCppException, crash.exceptionText, &context);
        WriteMarker();
        StartReporter();
    }
    if (crash.previousTerminate != nullptr) {
        crash.previousTerminate();
    }
    std::abort();
}

}  // namespace

CrashHandler::CrashHandler() {
    bool expected = false;
    if (!installed.compare_exchange_strong(expected, true)) {
        return;
    }
    installed_ = true;
    const ssize_t length = readlink("/proc/self/exe", crash.program, sizeof crash.program - 1);
    crash.program[length > 0 ? length : 0] = '\0';
    CopyPath(crash.logPath, DefaultLogPath());
    CopyPath(crash.markerPath, CrashMarkerPath());
    CopyPath(crash.reportFlag, "--crash-report");
    crash.reporterArguments[0] = crash.program;
    crash.reporterArguments[1] = crash.reportFlag;
    crash.reporterArguments[2] = crash.logPath;
    crash.reporterArguments[3] = crash.location;
    crash.reporterArguments[4] = nullptr;
    const auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && value[0] != '\0';
    };
    crash.canShowDialog = isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
    crash.reportingThread = 0;
    PrepareThread();
    struct sigaction action{};
    action.sa_sigaction = OnSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        sigaction(kSignals[i], &action, &crash.previous[i]);
    }
    crash.previousTerminate = std::set_terminate(OnTerminate);
}

CrashHandler::~CrashHandler() {
    if (!installed_) {
        return;
    }
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        sigaction(kSignals[i], &crash.previous[i], nullptr);
    }
    std::set_terminate(crash.previousTerminate);
    installed = false;
}

bool CrashHandler::SetLogPath(const std::string& path) {
    return CopyPath(crash.logPath, path);
}

std::string CrashHandler::DefaultLogPath() {
    const std::string folder = DocumentsFolder();
    if (folder.empty()) {
        return {};
    }
    return folder + (folder.back() == '/' ? "" : "/") + "tarveny-crashlog.txt";
}

void CrashHandler::PrepareThread() {
    thread_local AlternateStack stack;
}

}  // namespace tarveny

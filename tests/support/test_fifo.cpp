#include "tests/support/test_fifo.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "platform/unique_descriptor.h"

namespace tarveny::test {
namespace {

using Clock = std::chrono::steady_clock;

// A writer cannot be waited for with poll: opening the write end without a reader fails
// at once (ENXIO), so it is tried again at this interval.
constexpr auto kReaderRetryInterval = std::chrono::milliseconds(5);

int MillisecondsUntil(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<int64_t>(left.count(), 0));
}

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& fifo) {
    throw std::runtime_error(what + " " + fifo.string());
}

// Opens the write end once a reader has the FIFO open.
UniqueDescriptor OpenWriteEnd(const std::filesystem::path& fifo, Clock::time_point deadline) {
    for (;;) {
        UniqueDescriptor out(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
        if (out) {
            return out;
        }
        if (errno != ENXIO || Clock::now() >= deadline) {
            Fail("no reader opened the FIFO", fifo);
        }
        std::this_thread::sleep_for(kReaderRetryInterval);
    }
}

}  // namespace

std::filesystem::path MakeFifo(const std::filesystem::path& fifo) {
    if (::mkfifo(fifo.c_str(), 0600) != 0) {
        throw std::runtime_error("cannot make the FIFO " + fifo.string());
    }
    return fifo;
}

// The read end opens at once without a writer. Linux's poll reports no hang-up before a
// writer has come and gone, so poll waits for the first writer and then for its bytes.
std::string ReadFifo(const std::filesystem::path& fifo, std::chrono::milliseconds limit) {
    const UniqueDescriptor in(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!in) {
        Fail("cannot open the FIFO", fifo);
    }
    const Clock::time_point deadline = Clock::now() + limit;
    std::string text;
    char buffer[4096];
    for (;;) {
        pollfd ready{in.Get(), POLLIN, 0};
        if (::poll(&ready, 1, MillisecondsUntil(deadline)) <= 0) {
            Fail("no writer finished writing to the FIFO", fifo);
        }
        const ssize_t count = ::read(in.Get(), buffer, sizeof buffer);
        if (count == 0) {
            return text;
        }
        if (count < 0 && errno != EAGAIN && errno != EINTR) {
            Fail("cannot read the FIFO", fifo);
        }
        if (count > 0) {
            text.append(buffer, static_cast<std::size_t>(count));
        }
    }
}

void WriteFifo(const std::filesystem::path& fifo, const std::string& text,
               std::chrono::milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    const UniqueDescriptor out = OpenWriteEnd(fifo, deadline);
    std::size_t written = 0;
    while (written < text.size()) {
        pollfd ready{out.Get(), POLLOUT, 0};
        if (::poll(&ready, 1, MillisecondsUntil(deadline)) <= 0) {
            Fail("the reader did not take the text from the FIFO", fifo);
        }
        const ssize_t count = ::write(out.Get(), text.data() + written, text.size() - written);
        if (count < 0 && errno != EAGAIN && errno != EINTR) {
            Fail("cannot write to the FIFO", fifo);
        }
        written += count > 0 ? static_cast<std::size_t>(count) : 0;
    }
}

bool ReturnsWithoutAWriter(const std::filesystem::path& fifo, const std::function<void()>& call) {
    std::future<void> done = std::async(std::launch::async, call);
    if (done.wait_for(kFifoWait) == std::future_status::ready) {
        done.get();
        return true;
    }
    // The call waits in its open: a writer that comes and goes lets it through.
    const UniqueDescriptor writer(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    done.get();
    return false;
}

}  // namespace tarveny::test

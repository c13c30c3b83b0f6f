#include "tests/support/test_fifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/unique_descriptor.h"

namespace tarveny::test {

std::filesystem::path MakeFifo(const std::filesystem::path& fifo) {
    if (::mkfifo(fifo.c_str(), 0600) != 0) {
        throw std::runtime_error("cannot make the FIFO " + fifo.string());
    }
    return fifo;
}

std::string ReadFifo(const std::filesystem::path& fifo) {
    const UniqueDescriptor in(::open(fifo.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in) {
        throw std::runtime_error("cannot open the FIFO " + fifo.string());
    }
    std::string text;
    char buffer[4096];
    for (ssize_t count; (count = ::read(in.Get(), buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
}

void WriteFifo(const std::filesystem::path& fifo, const std::string& text) {
    const UniqueDescriptor out(::open(fifo.c_str(), O_WRONLY | O_CLOEXEC));
    if (!out || ::write(out.Get(), text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        throw std::runtime_error("cannot write to the FIFO " + fifo.string());
    }
}

}  // namespace tarveny::test

/*
 * Closes the owned descriptor on destruction and on move assignment.
 */
#include "platform/unique_descriptor.h"

#include <unistd.h>

namespace tarveny {

UniqueDescriptor::~UniqueDescriptor() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

UniqueDescriptor& UniqueDescriptor::operator=(UniqueDescriptor&& other) noexcept {
    if (this != &other) {
        // The temporary owner takes the previous descriptor and closes it at the end of this
        // block.
        UniqueDescriptor old(std::exchange(fd_, std::exchange(other.fd_, -1)));
    }
    return *this;
}

}  // namespace tarveny

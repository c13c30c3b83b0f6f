#include "platform/msvc_random.h"

namespace tarveny {

int MsvcRandom::Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
}

}  // namespace tarveny

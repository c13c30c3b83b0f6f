#include "platform/trace.h"

namespace tarveny {

void Trace(std::string_view) {}

}  // namespace tarveny

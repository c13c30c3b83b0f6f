#pragma once

#include "core/net/internet_session.h"

namespace tarveny {

// The network settings of the online clients: 30 seconds to connect and 30 seconds
// without progress, on the network library's monotonic clock. Tests shorten both and
// name their own certificate authority.
InternetSessionOptions OnlineSessionOptions();

}  // namespace tarveny

#pragma once

#include "core/net/internet_session.h"

namespace tarveny {

// The network settings of the online protocol's requests: 30 seconds to connect, 30
// seconds without progress, and 2 minutes for the whole request (longer for an upload
// that needs it at 4 KB a second), on the network library's monotonic clock. Tests shorten
// them and name their own certificate authority.
InternetSessionOptions OnlineSessionOptions();
// The same for downloads of files: 5 minutes for the whole transfer, or its size at 4 KB a
// second when that is longer.
InternetSessionOptions DownloadSessionOptions();

}  // namespace tarveny

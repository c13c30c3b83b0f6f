#pragma once

namespace tarveny {

// Whether a safe write flushes the bytes to the disc before the rename. A cache file,
// remade when missing and cleared before use, skips it: no one waits for the disc, and
// after a system crash the file may be empty but is never seen half written.
enum class FileDurability { Synced = 1, CacheOnly };

}  // namespace tarveny

/*
 * Asks a PulseAudio server for its recording sources and returns them as a sorted list, blocking
 * the calling thread. ListPulseSources runs a private main loop: it connects a context, starts two
 * queries and iterates until both have answered. The callbacks run inside that loop's dispatch and
 * gather their results in one Listing, so no locking is needed. A single deadline covers
 * connecting and both queries together, and a failure at any step gives an empty list, not a
 * partial one.
 */
#include "platform/audio/pulse_source_lister.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>

#include <algorithm>
#include <memory>

namespace tarveny {
namespace {

using ListerClock = std::chrono::steady_clock;

struct MainloopFree {
    void operator()(pa_mainloop* loop) const { pa_mainloop_free(loop); }
};
struct ContextRelease {
    void operator()(pa_context* context) const {
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
};
struct OperationRelease {
    void operator()(pa_operation* operation) const { pa_operation_unref(operation); }
};
using OperationPtr = std::unique_ptr<pa_operation, OperationRelease>;

struct Listing {
    bool serverDone = false;
    bool sourcesDone = false;
    bool failed = false;
    std::string defaultSource;
    std::string defaultSinkMonitor;
    std::vector<AudioSourceItem> items;
};

void OnServerInfo(pa_context*, const pa_server_info* info, void* data) {
    auto& listing = *static_cast<Listing*>(data);
    if (info) {
        listing.defaultSource = info->default_source_name ? info->default_source_name : "";
        if (info->default_sink_name) {
            // PulseAudio names a sink's monitor source after the sink: "speakers" gives
            // "speakers.monitor".
            listing.defaultSinkMonitor = std::string(info->default_sink_name) + ".monitor";
        }
    }
    // Set even when info is null, so that the waiting loop ends; the two default names then stay
    // empty.
    listing.serverDone = true;
}

void OnSourceInfo(pa_context*, const pa_source_info* info, int endOfList, void* data) {
    auto& listing = *static_cast<Listing*>(data);
    if (endOfList != 0) {
        // Entries arrive one per call with endOfList 0; a positive value closes the list and a
        // negative one reports an error. Both end the wait.
        listing.failed = endOfList < 0;
        listing.sourcesDone = true;
        return;
    }
    if (info && info->name) {
        listing.items.push_back({info->name, info->description ? info->description : info->name,
                                 info->monitor_of_sink == PA_INVALID_INDEX
                                     ? AudioSourceKind::Input
                                     : AudioSourceKind::SinkMonitor});
    }
}

// Runs one pass of the loop, waiting no longer than the deadline; false when it passed or
// the loop failed.
bool Iterate(pa_mainloop* loop, ListerClock::time_point deadline) {
    const auto remaining =
        std::chrono::duration_cast<std::chrono::microseconds>(deadline - ListerClock::now());
    if (remaining.count() <= 0) {
        return false;
    }
    // The prepare timeout is in microseconds, hence the cast of the remaining time above.
    return pa_mainloop_prepare(loop, static_cast<int>(remaining.count())) >= 0 &&
           pa_mainloop_poll(loop) >= 0 && pa_mainloop_dispatch(loop) >= 0;
}

void PutDefaultsFirst(Listing& listing) {
    auto rank = [&](const AudioSourceItem& item) {
        // Tested first, so when the default source is itself the default output's monitor it ranks
        // 0, not 1.
        if (item.name == listing.defaultSource) {
            return 0;
        }
        return item.name == listing.defaultSinkMonitor ? 1 : 2;
    };
    // The sort must be stable: sources of rank 2 compare equal and keep the server's order.
    std::stable_sort(listing.items.begin(), listing.items.end(),
                     [&](const AudioSourceItem& a, const AudioSourceItem& b) { return rank(a) < rank(b); });
}

}  // namespace

std::vector<AudioSourceItem> ListPulseSources(const std::string& serverAddress,
                                              std::chrono::milliseconds wait) {
    const auto deadline = ListerClock::now() + wait;
    // Declared before the context and the operations, so it is destroyed after them; they use the
    // loop's API.
    std::unique_ptr<pa_mainloop, MainloopFree> loop(pa_mainloop_new());
    if (!loop) {
        return {};
    }
    std::unique_ptr<pa_context, ContextRelease> context(
        pa_context_new(pa_mainloop_get_api(loop.get()), "Tarveny"));
    if (!context ||
        pa_context_connect(context.get(), serverAddress.empty() ? nullptr : serverAddress.c_str(),
                           PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        return {};
    }
    while (pa_context_get_state(context.get()) != PA_CONTEXT_READY) {
        // A failed or terminated context never becomes ready, so waiting on would only use up the
        // deadline.
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context.get())) ||
            !Iterate(loop.get(), deadline)) {
            return {};
        }
    }
    Listing listing;
    OperationPtr serverInfo(pa_context_get_server_info(context.get(), OnServerInfo, &listing));
    OperationPtr sourceInfo(pa_context_get_source_info_list(context.get(), OnSourceInfo, &listing));
    if (!serverInfo || !sourceInfo) {
        return {};
    }
    while (!listing.serverDone || !listing.sourcesDone) {
        if (!Iterate(loop.get(), deadline)) {
            return {};
        }
    }
    if (listing.failed) {
        return {};
    }
    PutDefaultsFirst(listing);
    return listing.items;
}

}  // namespace tarveny

#pragma once

// A hand-over between threads through a library that ThreadSanitizer cannot see into (Qt
// is not built with it: its thread pool's queue, its event queue and its semaphores order
// nothing for the sanitizer). The giving thread marks the hand-over with a token, the
// taking thread takes it with the same token: what the giver wrote before is then ordered
// before what the taker reads after, as it is at run time. Nothing in other builds.

#include <utility>

#if defined(__SANITIZE_THREAD__)
#define TARVENY_THREAD_HAND_OFF_ANNOTATED 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TARVENY_THREAD_HAND_OFF_ANNOTATED 1
#endif
#endif

#if defined(TARVENY_THREAD_HAND_OFF_ANNOTATED)
#include <sanitizer/tsan_interface.h>
#endif

namespace tarveny {

#if defined(TARVENY_THREAD_HAND_OFF_ANNOTATED)
inline void MarkThreadHandOff(const void* token) { __tsan_release(const_cast<void*>(token)); }
inline void TakeThreadHandOff(const void* token) { __tsan_acquire(const_cast<void*>(token)); }
#else
inline void MarkThreadHandOff(const void*) {}
inline void TakeThreadHandOff(const void*) {}
#endif

// A call handed to another thread through Qt (QMetaObject::invokeMethod with a queued or
// blocking queued connection, QThreadPool::start): HandedOffCall(call) instead of call.
// Qt moves the call into its own object before it queues it; that move marks the
// hand-over once the call's state is written, and the call takes it before it reads any.
// The way back too: Qt may free its object on the giving thread once the call has run
// (it counts the references out of the sanitizer's sight), so the call marks its end and
// the destructor takes it. QtConcurrent::run moves the call once more on the pool thread
// before it runs it, so a move or a copy takes the hand-over before it reads the call.
template <typename Call>
class HandedOffCall {
public:
    explicit HandedOffCall(Call call) : call_(std::move(call)) {}
    HandedOffCall(HandedOffCall&& other) noexcept : call_(Taken(std::move(other.call_))) {
        MarkThreadHandOff(&kToken);
    }
    HandedOffCall(const HandedOffCall& other) : call_(Taken(other.call_)) { MarkThreadHandOff(&kToken); }
    HandedOffCall& operator=(const HandedOffCall&) = delete;
    HandedOffCall& operator=(HandedOffCall&&) = delete;
    ~HandedOffCall() { TakeThreadHandOff(&kToken); }

    decltype(auto) operator()() {
        TakeThreadHandOff(&kToken);
        const CallEnd end;
        return call_();
    }

private:
    struct CallEnd {
        CallEnd() = default;
        CallEnd(const CallEnd&) = delete;
        CallEnd& operator=(const CallEnd&) = delete;
        ~CallEnd() { MarkThreadHandOff(&kToken); }
    };

    template <typename Source>
    static Source&& Taken(Source&& source) {
        TakeThreadHandOff(&kToken);
        return std::forward<Source>(source);
    }

    // The token is the type's own: reading it needs nothing the giver wrote.
    static inline const char kToken = 0;
    Call call_;
};

}  // namespace tarveny

#undef TARVENY_THREAD_HAND_OFF_ANNOTATED

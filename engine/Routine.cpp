#include "engine/Routine.h"

#include "engine/Log.h"

#include <array>
#include <exception>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define CRUMB_FRAME_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CRUMB_FRAME_POOL 0
#endif
#endif
#ifndef CRUMB_FRAME_POOL
#define CRUMB_FRAME_POOL 1
#endif

namespace crumb {

std::string_view Routine::Name() const { return handle_ ? handle_.promise().name() : std::string_view(); }

Routine Routine::Named(std::string name) && {
    if (handle_) handle_.promise().ownedName = std::move(name);
    return std::move(*this);
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& error) {
        Log().error("Routine {} stopped by an error: {}", name(), error.what());
    } catch (...) {
        Log().error("Routine {} stopped by an unknown error", name());
    }
}

namespace {

// Frames in size classes of 64 bytes up to 2 KiB, each class a free list.
// Freed frames are kept for the next routine of the same class. The sanitizer
// build allocates every frame on its own so that it still sees misuse.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;

struct FreeFrame {
    FreeFrame* next;
};

struct FramePool {
    std::array<FreeFrame*, kClasses> free{};
    ~FramePool() {
        for (FreeFrame* head : free) {
            while (head) ::operator delete(std::exchange(head, head->next));
        }
    }
};

thread_local FramePool pool;

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (!CRUMB_FRAME_POOL || sizeClass >= kClasses) return ::operator new(size);
    if (FreeFrame* frame = pool.free[sizeClass]) {
        pool.free[sizeClass] = frame->next;
        return frame;
    }
    return ::operator new(sizeClass * kGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = ClassOf(size);
    if (!CRUMB_FRAME_POOL || sizeClass >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* node = static_cast<FreeFrame*>(frame);
    node->next = pool.free[sizeClass];
    pool.free[sizeClass] = node;
}

}  // namespace crumb

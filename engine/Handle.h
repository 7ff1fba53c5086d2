#pragma once

#include <cstdint>
#include <type_traits>

namespace crumb {

// Anything a handle can refer to: scene objects and components. Each holds a
// slot in one table of weak references; the slot's generation moves on when
// the entity dies, so every handle to it reads as empty from then on.
class Entity {
public:
    Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity();

    std::uint32_t handleSlot() const { return slot_; }
    std::uint32_t handleGeneration() const { return generation_; }

private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

namespace detail {
Entity* LookUpEntity(std::uint32_t slot, std::uint32_t generation);
}

// A non-owning reference to a scene object or component, 8 bytes, cheap to
// copy and to check. Every reference from one scene entity to another is one
// of these: it reads as empty once its target has been destroyed (which
// happens at the end of the frame in which Destroy was asked for).
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT: implicit, like a pointer
    Handle(T* target) {        // NOLINT: implicit, like a pointer
        if (target) {
            const Entity* entity = target;
            slot_ = entity->handleSlot();
            generation_ = entity->handleGeneration();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}  // NOLINT: like a pointer

    T* Get() const {
        if (slot_ == 0) return nullptr;
        return static_cast<T*>(detail::LookUpEntity(slot_, generation_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { slot_ = generation_ = 0; }

    friend bool operator==(const Handle& a, const Handle& b) {
        return a.slot_ == b.slot_ && a.generation_ == b.generation_;
    }

private:
    std::uint32_t slot_ = 0;  // slot 0 is never used: an empty handle
    std::uint32_t generation_ = 0;
};

class GameObject;
using ObjectHandle = Handle<GameObject>;

}  // namespace crumb

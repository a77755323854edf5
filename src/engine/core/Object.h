#pragma once
// Object — the base of everything the scene owns (game objects, components) and of data assets.
//
// An object carries a name and a life token. Code that keeps a pointer to an object it does not
// own holds a `Ref<T>` instead, which reads as null once the object is destroyed; that is how
// tweens, routines and subscriptions notice that their owner is gone.
#include <memory>
#include <string>

namespace engine {

class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Expires when the object is destroyed (for scene objects: when destruction is carried
    // out at the end of the frame, not when it is requested).
    std::weak_ptr<const void> lifeToken() const { return life_; }

private:
    std::string name_;
    std::shared_ptr<const char> life_;
};

// A weak reference to an Object (or a subclass): null once the object is gone.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : ptr_(object) { if (object) token_ = object->lifeToken(); }
    Ref(T& object) : Ref(&object) {}

    T* get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> token_;
};

} // namespace engine

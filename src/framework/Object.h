#pragma once
#include <memory>

namespace hh::fw {

/// Base of everything passed through the framework as a sender or user data, so receivers can test its type.
class Object {
public:
    virtual ~Object() = default;
};

/// User data travels with loads and shows and comes back in their events. It may own its object (an entity's
/// record) or only point at one (a procedure passing itself).
using UserData = std::shared_ptr<Object>;

/// User data that points at an object it does not own; the object must outlive the request.
inline UserData Borrow(Object& object) { return UserData(std::shared_ptr<Object>(), &object); }

/// The user data as T when it is one, else null.
template <class T>
T* As(const UserData& userData) {
    return dynamic_cast<T*>(userData.get());
}

} // namespace hh::fw

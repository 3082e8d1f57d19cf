#pragma once
#include <string>

#include "framework/EventPool.h"
#include "framework/GameEventArgs.h"

namespace hh::fw {

/// Shape of every "asset loaded" event: `class LoadConfigSuccessEventArgs final : public
/// LoadSuccessEventArgs<LoadConfigSuccessEventArgs> {};`.
template <class Derived>
class LoadSuccessEventArgs : public EventArgsOf<Derived> {
public:
    std::string assetName;
    float duration = 0.0f; ///< seconds the load took
    UserData userData;     ///< what the requester passed, so handlers can skip loads they did not ask for

    void Clear() override {
        assetName.clear();
        duration = 0.0f;
        userData.reset();
    }
};

/// Shape of every "asset failed to load" event; the message names the file and the place.
template <class Derived>
class LoadFailureEventArgs : public EventArgsOf<Derived> {
public:
    std::string assetName;
    std::string errorMessage;
    UserData userData;

    void Clear() override {
        assetName.clear();
        errorMessage.clear();
        userData.reset();
    }
};

/// Queues a load-success event of kind T for the next dispatch.
template <class T>
void FireLoadSuccess(EventPool& events, Object* sender, const std::string& assetName, float duration,
                     const UserData& userData) {
    auto e = events.Acquire<T>();
    e->assetName = assetName;
    e->duration = duration;
    e->userData = userData;
    events.Fire(sender, std::move(e));
}

/// Queues a load-failure event of kind T for the next dispatch.
template <class T>
void FireLoadFailure(EventPool& events, Object* sender, const std::string& assetName, const std::string& error,
                     const UserData& userData) {
    auto e = events.Acquire<T>();
    e->assetName = assetName;
    e->errorMessage = error;
    e->userData = userData;
    events.Fire(sender, std::move(e));
}

} // namespace hh::fw

#pragma once
#include <functional>

#include "engine/ui/Signal.h"
#include "services/core/BaseManager.h"

namespace hh::services {

/// Starts the analytics SDK: checks its dependencies, then switches data collection on.
class AnalyticsStartupManager : public BaseManager {
public:
    enum class InitState { Checking = 0, NotInit = 1, InitSuccessful = 2, InitFailed = 3 };
    using InitAction = std::function<void(InitState state)>;

    bool IsInitialized() const { return _initState == InitState::InitSuccessful; }
    InitState GetCurrentState() const { return _initState; }
    /// Runs the action with the final state: later while the check runs, at once afterwards when asked to.
    void OnInitHandling(InitAction action, bool executeIfAlreadyInit);
    ListenerId Subscribe(InitAction action) { return _onInitTried.AddListener(std::move(action)); }
    void Unsubscribe(ListenerId id) { _onInitTried.RemoveListener(id); }

protected:
    void Awake() override;
    void Start() override;

private:
    InitState _initState = InitState::Checking;
    Signal<InitState> _onInitTried;
};

} // namespace hh::services

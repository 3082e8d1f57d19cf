#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "framework/Object.h"
#include "framework/ResourceManager.h"

namespace hh::fw {

/// Requests for instances of object-template assets: each takes an instance from its owner's pool or loads the
/// asset, and completes on a later frame's Update of the owner, in request order. The resource manager's callbacks
/// only fill a request in, so a cancelled or orphaned one is harmless.
template <class Instance, class Details>
class InstanceRequests {
public:
    struct Request {
        enum class State { Loading, Ready, Failed };

        Details details; ///< what the owner needs to complete it
        std::string assetName;
        UserData userData;
        uint64_t requestFrame;
        State state = State::Loading;
        std::unique_ptr<Instance> pooled{};                      ///< the pool's instance, when there was one
        std::shared_ptr<const ObjectTemplate> objectTemplate{}; ///< else the loaded asset
        float duration = 0.0f;                                   ///< seconds the load took
        std::string error{};
    };
    using RequestPtr = std::shared_ptr<Request>;

    /// Queues a request: ready at once with a pooled instance, else once the asset loaded.
    void Start(ResourceManager& resources, Details details, const std::string& assetName, int priority,
               UserData userData, uint64_t frame, std::unique_ptr<Instance> pooled) {
        auto request = std::make_shared<Request>(Request{std::move(details), assetName, std::move(userData), frame});
        m_Requests.push_back(request);
        if ((request->pooled = std::move(pooled))) {
            request->state = Request::State::Ready;
            return;
        }
        resources.LoadObject(
            assetName, priority,
            [request](const Asset& asset, float duration, const UserData&) {
                request->objectTemplate = asset.objectTemplate;
                request->duration = duration;
                request->state = Request::State::Ready;
            },
            [request](const std::string&, const std::string& error, const UserData&) {
                request->error = error;
                request->state = Request::State::Failed;
            });
    }

    /// Takes out the first request that matches; its show or open never completes. Null when none matches.
    template <class Match>
    RequestPtr Cancel(Match match) {
        auto found = std::find_if(m_Requests.begin(), m_Requests.end(), [&](const RequestPtr& r) { return match(*r); });
        if (found == m_Requests.end())
            return nullptr;
        RequestPtr cancelled = std::move(*found);
        m_Requests.erase(found);
        return cancelled;
    }

    template <class Match>
    bool Any(Match match) const {
        return std::any_of(m_Requests.begin(), m_Requests.end(), [&](const RequestPtr& r) { return match(*r); });
    }

    size_t Count() const { return m_Requests.size(); }
    bool Empty() const { return m_Requests.empty(); }
    const Request& Last() const { return *m_Requests.back(); }
    void Clear() { m_Requests.clear(); }

    /// Takes out, in request order, the requests that finished loading and were made before `frame`: nothing
    /// completes in the frame that asked for it.
    std::vector<RequestPtr> TakeReady(uint64_t frame) {
        auto waiting = std::stable_partition(m_Requests.begin(), m_Requests.end(), [&](const RequestPtr& r) {
            return r->state == Request::State::Loading || r->requestFrame >= frame;
        });
        std::vector<RequestPtr> ready(std::make_move_iterator(waiting), std::make_move_iterator(m_Requests.end()));
        m_Requests.erase(waiting, m_Requests.end());
        return ready;
    }

private:
    std::vector<RequestPtr> m_Requests;
};

} // namespace hh::fw

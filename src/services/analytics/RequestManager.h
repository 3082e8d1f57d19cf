#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "services/core/BaseManager.h"

namespace hh::services {

/// Sends the layer's requests to the publisher's endpoint and fetches the advertising identifier. Requests run off
/// the main thread; their results are handled in later frames on it.
class RequestManager : public BaseManager {
public:
    using Completion = std::function<void(const std::string& response)>;
    /// Seconds the requests still out at quit get for their answer: quitting never waits longer.
    static constexpr double kQuitWaitSeconds = 3.0;

    /// POSTs the body as JSON; the completion (may be absent) gets the response text of a 2xx answer. With no
    /// base address configured nothing is sent (said once in the log).
    void SendPost(const std::string& url, const std::string& body, Completion completion = {});
    /// The endpoint's address for a path: base + API version + "/" + path; "" when no base address is set.
    std::string GetUrlEmpty(std::string_view path) const;
    std::string GetDeviceKey() const;
    std::string GetAdvertisingId() const;
    std::string GetGameKey() const;
    std::string GetGameVersion() const;
    std::string GetGameAbTesting() const;
    int GetDevicePlatform() const { return 2; }
    /// Requests sent and not yet answered.
    size_t PendingCount() const { return m_Pending.size(); }
    /// At quit no later frame handles an answer: waits up to kQuitWaitSeconds for the requests still out and logs
    /// how each went, its answer, its error or that none came.
    void FinishAtQuit();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// "[Orvix - Request]" + message, when request logs are on.
    void RequestLog(std::string_view message, bool error) const;

    /// Address of each request still out, by serial.
    std::map<int, std::string> m_Pending;
    int m_NextSerial = 0;
    bool m_DisabledLogged = false;
    bool m_Quitting = false;
};

} // namespace hh::services

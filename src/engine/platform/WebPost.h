#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hh {

/// What came back from a web request: a 2xx status is success; anything else carries the reason in `error`.
struct WebResponse {
    bool ok = false;
    long status = 0; ///< HTTP status, 0 when no response arrived
    std::string body;
    std::string error;
};

class WebPostBackend;

/// HTTP POSTs that never hold up the frame: natively through libcurl on one worker thread, TLS certificates
/// verified (CurlPost); in the browser through its fetch (FetchPost). Callbacks run only in Poll, which the main
/// thread calls once a frame, in the order the requests finished.
class WebPost {
public:
    using Callback = std::function<void(const WebResponse& response)>;
    using Header = std::pair<std::string, std::string>;

    WebPost();
    /// Seconds that requests still queued or running get to finish when the owner goes away (the last session
    /// record is posted as the program quits).
    static constexpr double kDrainSeconds = 2.0;

    /// Lets queued requests finish within the grace time, aborts the rest, and waits for the worker.
    ~WebPost();
    WebPost(const WebPost&) = delete;
    WebPost& operator=(const WebPost&) = delete;

    /// Queues the request; returns at once.
    void Post(std::string url, std::string body, std::vector<Header> headers, float timeoutSeconds, Callback done);
    /// Runs the callbacks of requests that finished since the last call, in the order they finished.
    void Poll();
    /// Requests queued, running, or finished and not yet polled.
    size_t PendingCount() const;
    /// Waits up to `seconds` for every queued and running request to finish, then cuts short what is left; true
    /// when nothing was left. For the last requests of a run, which no later frame will poll: Poll after it. The
    /// browser cannot wait inside a frame (answers arrive between frames), so there it only says whether any is left.
    bool Drain(double seconds);

private:
    std::unique_ptr<WebPostBackend> m_Backend;
};

/// One way of sending the requests; the build has one.
class WebPostBackend {
public:
    struct Request {
        std::string url;
        std::string body;
        std::vector<WebPost::Header> headers;
        float timeoutSeconds;
        WebPost::Callback done;
    };
    struct Finished {
        WebPost::Callback done;
        WebResponse response;
    };

    virtual ~WebPostBackend() = default;
    virtual void Post(Request request) = 0;
    /// Hands over the requests finished since the last call, in the order they finished.
    virtual std::vector<Finished> TakeFinished() = 0;
    virtual size_t PendingCount() const = 0;
    virtual bool Drain(double seconds) = 0;

    /// The build's backend.
    static std::unique_ptr<WebPostBackend> Create();
};

} // namespace hh

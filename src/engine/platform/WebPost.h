#pragma once
#include <atomic>
#include <condition_variable>
#include <climits>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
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

/// HTTP POSTs through libcurl on one worker thread, TLS certificates verified. Callbacks never run on the worker:
/// finished requests wait until Poll, which the main thread calls once a frame.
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
    /// when nothing was left. For the last requests of a run, which no later frame will poll: Poll after it.
    bool Drain(double seconds);

private:
    struct Request {
        std::string url;
        std::string body;
        std::vector<Header> headers;
        float timeoutSeconds;
        Callback done;
    };
    struct Finished {
        Callback done;
        WebResponse response;
    };

    void RunWorker();
    WebResponse Perform(const Request& request);

    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle; ///< a request finished
    std::deque<Request> m_Queue;
    std::vector<Finished> m_Finished;
    size_t m_Running = 0;
    bool m_Stopping = false;
    /// Steady-clock time after which a running transfer aborts; set by Drain and when the owner goes away.
    std::atomic<int64_t> m_AbortAfterNs = INT64_MAX;
    std::thread m_Worker;
};

} // namespace hh

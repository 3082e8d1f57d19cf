#pragma once
#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/WebPost.h"

namespace hh {

/// The native backend: libcurl on one worker thread, TLS certificates verified.
class CurlPost final : public WebPostBackend {
public:
    CurlPost();
    /// Lets queued requests finish within the grace time, aborts the rest, and waits for the worker.
    ~CurlPost() override;
    CurlPost(const CurlPost&) = delete;
    CurlPost& operator=(const CurlPost&) = delete;

    void Post(Request request) override;
    std::vector<Finished> TakeFinished() override;
    size_t PendingCount() const override;
    bool Drain(double seconds) override;

private:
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

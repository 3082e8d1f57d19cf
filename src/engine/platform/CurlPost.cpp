/*
 * Sends HTTP POSTs from one worker thread, so the caller never waits on the network. A request
 * goes from Post into m_Queue, through Perform on the worker, and into m_Finished until
 * TakeFinished collects it. m_Mutex guards both lists, the running count and the stop flag, and is
 * released during a transfer. The atomic deadline m_AbortAfterNs is read without the lock by
 * libcurl's progress callback, which is how Drain and the destructor cut short a transfer in
 * flight.
 */
#include "engine/platform/CurlPost.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include <curl/curl.h>
#include <fmt/format.h>

namespace hh {
namespace {

// libcurl calls this for each piece of the reply as it arrives; returning any other count than it
// was given would make the transfer fail.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// Stops a transfer once the owner is going away and its grace time is over.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero result makes curl_easy_perform return an error. The initial INT64_MAX deadline
    // never passes.
    return NowNs() > static_cast<const std::atomic<int64_t>*>(user)->load() ? 1 : 0;
}

/// libcurl's global set-up, once per process.
void InitCurlOnce() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

} // namespace

std::unique_ptr<WebPostBackend> WebPostBackend::Create() { return std::make_unique<CurlPost>(); }

CurlPost::CurlPost() {
    InitCurlOnce();
    // Started last, when libcurl is set up and the members the worker uses exist.
    m_Worker = std::thread([this] { RunWorker(); });
}

CurlPost::~CurlPost() {
    {
        // Setting the flag under the lock keeps the worker from missing the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    // A Drain that already cut transfers short keeps them cut.
    m_AbortAfterNs = std::min(m_AbortAfterNs.load(), NowNs() + static_cast<int64_t>(WebPost::kDrainSeconds * 1e9));
    m_Wake.notify_all();
    m_Worker.join();
}

void CurlPost::Post(Request request) {
    {
        std::lock_guard lock(m_Mutex);
        m_Queue.push_back(std::move(request));
    }
    m_Wake.notify_one();
}

std::vector<WebPostBackend::Finished> CurlPost::TakeFinished() {
    std::vector<Finished> finished;
    std::lock_guard lock(m_Mutex);
    finished.swap(m_Finished);
    return finished;
}

size_t CurlPost::PendingCount() const {
    std::lock_guard lock(m_Mutex);
    // Counts results not yet taken as well, so this can be above 0 after Drain has returned true.
    return m_Queue.size() + m_Running + m_Finished.size();
}

bool CurlPost::Drain(double seconds) {
    std::unique_lock lock(m_Mutex);
    const bool idle = m_Idle.wait_for(lock, std::chrono::duration<double>(seconds),
                                      [this] { return m_Queue.empty() && m_Running == 0; });
    // Nothing moves the deadline forward again, so requests still queued or posted later are cut
    // short too.
    if (!idle)
        m_AbortAfterNs = NowNs();
    return idle;
}

void CurlPost::RunWorker() {
    std::unique_lock lock(m_Mutex);
    while (true) {
        m_Wake.wait(lock, [this] { return m_Stopping || !m_Queue.empty(); });
        // Stopping alone does not end the loop: the queue is emptied first, each request still
        // yielding a result.
        if (m_Queue.empty())
            return;
        Request request = std::move(m_Queue.front());
        m_Queue.pop_front();
        // Counted before the lock is released, so Drain never sees an empty queue and no running
        // request while one is in flight.
        ++m_Running;
        lock.unlock();
        WebResponse response = Perform(request);
        lock.lock();
        --m_Running;
        // The callback is only passed along here, not called on this thread.
        m_Finished.push_back(Finished{std::move(request.done), std::move(response)});
        m_Idle.notify_all();
    }
}

WebResponse CurlPost::Perform(const Request& request) {
    WebResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot create a request";
        return response;
    }
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers)
        headers = curl_slist_append(headers, fmt::format("{}: {}", name, value).c_str());
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so the request must outlive the transfer. The
    // explicit size lets the body hold zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    // 2.5 seconds becomes 2500 ms; libcurl reads 0 as no limit.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0f));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Certificates are always checked: a session record goes only to the server it is meant for.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // The progress callback runs only with this switched off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_AbortAfterNs);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    if (code != CURLE_OK) {
        // The error buffer can stay empty on failure, so the code's general text stands in.
        response.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (response.status < 200 || response.status >= 300) {
        response.error = fmt::format("HTTP {}", response.status);
    } else {
        response.ok = true;
    }
    // The list is used during the transfer and may be freed only after it.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

} // namespace hh

/*
 * Hands requests to the backend made at construction. Poll takes the finished ones as its own list
 * before running any callback, so a callback may Post again without disturbing the loop.
 */
#include "engine/platform/WebPost.h"

namespace hh {

WebPost::WebPost() : m_Backend(WebPostBackend::Create()) {}

WebPost::~WebPost() = default;

void WebPost::Post(std::string url, std::string body, std::vector<Header> headers, float timeoutSeconds,
                   Callback done) {
    m_Backend->Post({std::move(url), std::move(body), std::move(headers), timeoutSeconds, std::move(done)});
}

void WebPost::Poll() {
    for (auto& item : m_Backend->TakeFinished())
        if (item.done)
            item.done(item.response);
}

size_t WebPost::PendingCount() const { return m_Backend->PendingCount(); }

bool WebPost::Drain(double seconds) { return m_Backend->Drain(seconds); }

} // namespace hh

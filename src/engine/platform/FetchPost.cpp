/*
 * Sends POST requests from a web page through emscripten_fetch and holds the answers until the
 * caller polls for them. Post wraps each request in a heap record that the browser carries as
 * userData; Answered takes the record back, builds the response and queues it in m_Finished, from
 * where TakeFinished hands the whole batch over. A record therefore outlives the Post call, and
 * may outlive the backend itself.
 */
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <emscripten/fetch.h>
#include <fmt/format.h>

#include "engine/platform/WebPost.h"

namespace hh {
namespace {

class FetchPost;

/// One request in flight: what the browser reads while it sends, and who wants the answer (nobody once the
/// backend is gone; the browser still finishes the request, as it would for a page that posts as it closes).
struct InFlight {
    FetchPost* owner = nullptr;
    WebPost::Callback done;
    std::string body;
    // Owns the characters that headers points into, so it must stay unchanged once those pointers
    // are taken.
    std::vector<std::string> headerText;
    std::vector<const char*> headers; ///< name, value, ..., nullptr, as emscripten_fetch takes them
};

/// The browser's backend: emscripten_fetch, whose answers arrive on the main thread between frames.
class FetchPost final : public WebPostBackend {
public:
    // The browser still reads these records, so they are disowned rather than deleted; Answered
    // later frees each one and drops its answer.
    ~FetchPost() override {
        for (InFlight* request : m_InFlight)
            request->owner = nullptr;
    }

    void Post(Request request) override {
        auto flight = std::make_unique<InFlight>();
        flight->owner = this;
        flight->done = std::move(request.done);
        flight->body = std::move(request.body);
        for (auto& [name, value] : request.headers) {
            flight->headerText.push_back(std::move(name));
            flight->headerText.push_back(std::move(value));
        }
        // A second pass, because growing headerText can move short strings and would leave earlier
        // c_str() pointers dangling; two headers end up as five pointers, the last one null.
        for (const std::string& text : flight->headerText)
            flight->headers.push_back(text.c_str());
        flight->headers.push_back(nullptr);

        emscripten_fetch_attr_t attributes;
        emscripten_fetch_attr_init(&attributes);
        std::snprintf(attributes.requestMethod, sizeof attributes.requestMethod, "POST");
        attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attributes.requestData = flight->body.data();
        attributes.requestDataSize = flight->body.size();
        attributes.requestHeaders = flight->headers.data();
        attributes.timeoutMSecs = static_cast<unsigned>(std::max(0.0f, request.timeoutSeconds) * 1000.0f);
        attributes.onsuccess = Answered;
        attributes.onerror = Answered;
        attributes.userData = flight.get();
        m_InFlight.push_back(flight.get());
        emscripten_fetch(&attributes, request.url.c_str());
        (void)flight.release(); // Answered frees it
    }

    std::vector<Finished> TakeFinished() override {
        std::vector<Finished> finished;
        finished.swap(m_Finished);
        return finished;
    }

    size_t PendingCount() const override { return m_InFlight.size() + m_Finished.size(); }

    // Waiting here would block the main thread that the answers arrive on, so the time is ignored
    // and the result only says whether requests are still out.
    bool Drain(double) override { return m_InFlight.empty(); }

private:
    static void Answered(emscripten_fetch_t* fetch) {
        std::unique_ptr<InFlight> flight(static_cast<InFlight*>(fetch->userData));
        WebResponse response;
        response.status = fetch->status;
        if (fetch->data && fetch->numBytes > 0)
            response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        if (fetch->status == 0)
            response.error = "no answer (network error, refused by the browser, or timed out)";
        else if (fetch->status < 200 || fetch->status >= 300)
            response.error = fmt::format("HTTP {}", fetch->status);
        else
            response.ok = true;
        // Closing frees the fetch and its data, so status and body are copied out first.
        emscripten_fetch_close(fetch);
        if (FetchPost* owner = flight->owner) {
            std::erase(owner->m_InFlight, flight.get());
            owner->m_Finished.push_back(Finished{std::move(flight->done), std::move(response)});
        }
    }

    std::vector<InFlight*> m_InFlight;
    std::vector<Finished> m_Finished;
};

} // namespace

std::unique_ptr<WebPostBackend> WebPostBackend::Create() { return std::make_unique<FetchPost>(); }

} // namespace hh

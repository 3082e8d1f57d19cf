/*
 * Gives network tests a real server on the loopback address, plain or TLS, with answers the test
 * can set. The server listens on a thread of its own, whose handler records each request and
 * answers with the current settings; the test's thread changes those settings and reads the
 * records through the same mutex. Construction returns once the server is running, and destruction
 * waits for its thread to end. Two helpers supply an address that refuses connections and a
 * certificate for the TLS case.
 */
#include "support/LocalHttpServer.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <thread>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace hh::test {

struct LocalHttpServer::Impl {
    std::unique_ptr<httplib::Server> owned;
    // Refers to the object in `owned`, which must stay declared first because members are
    // initialised in declaration order.
    httplib::Server& server;
    bool tls = false;
    explicit Impl(std::unique_ptr<httplib::Server> s, bool useTls) : owned(std::move(s)), server(*owned), tls(useTls) {}
    std::thread thread;
    int port = 0;
    // Guards the requests and the answer settings, which both the handler and the test's thread
    // use.
    mutable std::mutex mutex;
    mutable std::condition_variable received;
    std::vector<ReceivedRequest> requests;
    int status = 200;
    std::string body = "{}";
    int delayMs = 0;
    std::atomic<bool> stopping = false; ///< cuts a delayed answer short when the server goes
};

LocalHttpServer::LocalHttpServer() : m_Impl(std::make_unique<Impl>(std::make_unique<httplib::Server>(), false)) {
    Start();
}

LocalHttpServer::LocalHttpServer(const std::string& certificateFile, const std::string& keyFile)
    : m_Impl(std::make_unique<Impl>(
          std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str()), true)) {
    Start();
}

void LocalHttpServer::Start() {
    Impl& impl = *m_Impl;
    // Takes POST on any path; requests with other methods do not come here and are not recorded.
    impl.server.Post(".*", [&impl](const httplib::Request& request, httplib::Response& response) {
        int delay = 0;
        {
            std::lock_guard lock(impl.mutex);
            impl.requests.push_back({request.method, request.path, request.get_header_value("Content-Type"),
                                     request.body});
            response.status = impl.status;
            response.set_content(impl.body, "application/json");
            // Copied so that the wait below runs without the lock and does not hold up Respond or
            // Requests. A Respond made during the wait affects only later requests.
            delay = impl.delayMs;
        }
        // Notifies before the delay, so WaitForRequests can return while the answer is still
        // pending.
        impl.received.notify_all();
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay);
        // Sleeps in 5 ms slices so that a stopping server is noticed soon, even within a long
        // delay.
        while (!impl.stopping && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    // Binding before the thread starts makes the port known to BaseUrl by the time the constructor
    // returns.
    impl.port = impl.server.bind_to_any_port("127.0.0.1");
    impl.thread = std::thread([&impl] { impl.server.listen_after_bind(); });
    // Without this wait a test could send, or the destructor call stop, before the server is
    // running.
    while (!impl.server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalHttpServer::~LocalHttpServer() {
    // The flag goes first to release delayed handlers, then stop ends the listening, then join.
    // The thread uses the Impl, so it must finish before that is freed.
    m_Impl->stopping = true;
    m_Impl->server.stop();
    m_Impl->thread.join();
}

std::string LocalHttpServer::BaseUrl() const {
    return std::string(m_Impl->tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_Impl->port) + "/";
}

void LocalHttpServer::Respond(int status, std::string body, int delayMs) {
    std::lock_guard lock(m_Impl->mutex);
    m_Impl->status = status;
    m_Impl->body = std::move(body);
    m_Impl->delayMs = delayMs;
}

std::vector<ReceivedRequest> LocalHttpServer::Requests() const {
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->requests;
}

bool LocalHttpServer::WaitForRequests(size_t count, int timeoutMs) const {
    std::unique_lock lock(m_Impl->mutex);
    // The count covers all requests since construction, so enough earlier ones make this return
    // true at once.
    return m_Impl->received.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                     [&] { return m_Impl->requests.size() >= count; });
}

std::string RefusingUrl() {
    // Take a free port and let it go without listening: connections to it are refused.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The port is still zero here, which asks the system for a free one; getsockname then reads
    // back which it chose.
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
}

} // namespace hh::test

namespace hh::test {

bool WriteSelfSignedCertificate(const std::string& directory, std::string& certificateFile, std::string& keyFile) {
    // Both paths are filled in even when openssl fails, so the return value decides whether the
    // files can be used.
    certificateFile = directory + "/cert.pem";
    keyFile = directory + "/key.pem";
    // `-nodes` leaves the key without a passphrase, which the server could not supply, and the
    // subjectAltName lets clients match the certificate to the IP address.
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
                                keyFile + "' -out '" + certificateFile + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

} // namespace hh::test

#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hh::test {

/// One request the server received.
struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
};

/// An HTTP server on 127.0.0.1 at a free port, answering every request with a set status after a set delay, and
/// remembering what it received. Stops with the object.
class LocalHttpServer {
public:
    LocalHttpServer();
    /// Serves HTTPS with this certificate and key (PEM files) instead.
    LocalHttpServer(const std::string& certificateFile, const std::string& keyFile);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// "http://127.0.0.1:<port>/" ("https://" when serving TLS)
    std::string BaseUrl() const;
    void Respond(int status, std::string body, int delayMs = 0);
    std::vector<ReceivedRequest> Requests() const;
    /// Waits up to `timeoutMs` for at least `count` requests.
    bool WaitForRequests(size_t count, int timeoutMs) const;

private:
    struct Impl;
    void Start();
    std::unique_ptr<Impl> m_Impl;
};

/// A local address where nothing listens: connections are refused.
std::string RefusingUrl();

/// Writes a self-signed certificate for 127.0.0.1 and its key into the directory; false when openssl failed.
bool WriteSelfSignedCertificate(const std::string& directory, std::string& certificateFile, std::string& keyFile);

} // namespace hh::test

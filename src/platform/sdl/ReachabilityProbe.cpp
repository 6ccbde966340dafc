/*
 * Parses the server address once, then lets a single worker thread make the blocking connection
 * attempts. IsReachable raises a request flag and normally returns the stored answer at once; the
 * worker wakes, probes without holding the mutex, stores the result with its time and notifies.
 * The mutex guards the flags, the answer and its time, and one condition variable serves both
 * directions, so each waiter checks its own predicate.
 */
#include "platform/sdl/ReachabilityProbe.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

ReachabilityProbe::Endpoint ReachabilityProbe::ParseServerUrl(const std::string& url) {
    Endpoint endpoint;
    std::string rest = url;
    int port = 80;
    if (const size_t scheme = rest.find("://"); scheme != std::string::npos) {
        const std::string name = rest.substr(0, scheme);
        port = (name == "wss" || name == "https") ? 443 : 80;
        rest = rest.substr(scheme + 3);
    }
    // The path and query go first, so that an '@' or ':' inside them is not taken for user info or
    // a port.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // User info may hold a colon of its own, so it is removed before the port is looked for.
    if (const size_t at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    std::string host = rest;
    if (!rest.empty() && rest.front() == '[') {  // [v6]:port
        const size_t close = rest.find(']');
        if (close == std::string::npos) return endpoint;
        host = rest.substr(1, close - 1);
        rest = rest.substr(close + 1);
        if (!rest.empty() && rest.front() == ':') rest = rest.substr(1);
        else rest.clear();
        if (!rest.empty()) {
            char* end = nullptr;
            const long value = std::strtol(rest.c_str(), &end, 10);
            port = (end && *end == '\0') ? static_cast<int>(value) : -1;
        }
    } else if (const size_t colon = rest.rfind(':'); colon != std::string::npos) {
        host = rest.substr(0, colon);
        char* end = nullptr;
        const std::string digits = rest.substr(colon + 1);
        const long value = std::strtol(digits.c_str(), &end, 10);
        // Trailing characters after the digits make the port -1, which the range check below
        // rejects.
        port = (!digits.empty() && end && *end == '\0') ? static_cast<int>(value) : -1;
    }
    if (host.empty() || port <= 0 || port > 65535) return endpoint;
    endpoint.host = host;
    endpoint.iPort = port;
    endpoint.isValid = true;
    return endpoint;
}

bool ReachabilityProbe::CanConnect(const Endpoint& endpoint, std::chrono::milliseconds timeout) {
    if (!endpoint.isValid) return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(endpoint.iPort);
    if (getaddrinfo(endpoint.host.c_str(), port.c_str(), &hints, &found) != 0) return false;
    bool isConnected = false;
    // One deadline covers the whole address list, so a slow address leaves less time for the next.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (addrinfo* a = found; a != nullptr && !isConnected; a = a->ai_next) {
        // Non-blocking, so connect returns at once with EINPROGRESS and poll can bound the wait.
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
        if (rc == 0) {
            isConnected = true;
        } else if (errno == EINPROGRESS) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{fd, POLLOUT, 0};
            if (left.count() > 0 && ::poll(&p, 1, static_cast<int>(left.count())) == 1) {
                int error = 0;
                socklen_t len = sizeof(error);
                // A socket also becomes writable when its connection fails; SO_ERROR tells the two
                // apart.
                isConnected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0;
            }
        }
        ::close(fd);
    }
    freeaddrinfo(found);
    return isConnected;
}

ReachabilityProbe::ReachabilityProbe(std::string serverUrl, std::chrono::milliseconds cacheFor)
    : m_endpoint(ParseServerUrl(serverUrl)), m_cacheFor(cacheFor) {
    // Started in the body, when all members that Run uses are initialised.
    m_worker = std::thread([this] { Run(); });
}

ReachabilityProbe::~ReachabilityProbe() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_isStopping = true;
    }
    m_wake.notify_all();
    // An attempt already under way is not interrupted; the join waits until it ends.
    m_worker.join();
}

bool ReachabilityProbe::IsReachable() {
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto now = std::chrono::steady_clock::now();
    if (!m_hasAnswer || now - m_answeredAt > m_cacheFor) {
        m_isWanted = true;
        m_wake.notify_all();
    }
    // Waiting releases the mutex, which the worker needs to store its answer. If no answer arrives
    // in time, the result is false.
    if (!m_hasAnswer) m_wake.wait_for(lock, CONNECT_TIMEOUT + std::chrono::milliseconds(100), [this] { return m_hasAnswer; });
    return m_hasAnswer && m_isReachable;
}

void ReachabilityProbe::Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_isStopping || m_isWanted; });
        if (m_isStopping) return;
        // Cleared before the probe, so a request made while it runs leads to another one.
        m_isWanted = false;
        // Holding the lock while connecting would make IsReachable wait for the network even with
        // an answer cached.
        lock.unlock();
        const bool isReachable = CanConnect(m_endpoint, CONNECT_TIMEOUT);
        lock.lock();
        m_isReachable = isReachable;
        m_hasAnswer = true;
        m_answeredAt = std::chrono::steady_clock::now();
        m_wake.notify_all();
    }
}

}  // namespace platform

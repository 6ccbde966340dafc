// Whether the room server answers: a TCP connection to its host and port within 300 ms. The
// answer is cached for a few seconds and refreshed on a worker thread, so asking never blocks
// the frame loop for longer than the first probe.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class ReachabilityProbe {
public:
    struct Endpoint {
        std::string host;
        int iPort = 0;
        bool isValid = false;
    };
    // "ws://host:port/...", "wss://host", "http://host:port", "host:port".
    static Endpoint ParseServerUrl(const std::string& url);
    // One blocking attempt; true when a connection opened within timeout.
    static bool CanConnect(const Endpoint& endpoint, std::chrono::milliseconds timeout);

    explicit ReachabilityProbe(std::string serverUrl,
                               std::chrono::milliseconds cacheFor = std::chrono::milliseconds(3000));
    ~ReachabilityProbe();
    ReachabilityProbe(const ReachabilityProbe&) = delete;
    ReachabilityProbe& operator=(const ReachabilityProbe&) = delete;

    // The last answer, refreshed in the background when older than the cache time; the very
    // first call waits for the first probe (at most the 300 ms connect time-out).
    bool IsReachable();

    static constexpr std::chrono::milliseconds CONNECT_TIMEOUT{300};

private:
    void Run();

    Endpoint m_endpoint;
    std::chrono::milliseconds m_cacheFor;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_hasAnswer = false;
    bool m_isReachable = false;
    bool m_isWanted = false;
    bool m_isStopping = false;
    std::chrono::steady_clock::time_point m_answeredAt;
    std::thread m_worker;
};

}  // namespace platform

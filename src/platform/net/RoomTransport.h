// The room client's network thread: one io_context running on its own thread, plain HTTP
// requests and binary WebSockets to the room server, and timers. Every callback runs on that
// thread. Beast stays inside RoomTransport.cpp (it is slow to compile); this header is std only.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::net {

class RoomTransport {
public:
    struct HttpRequest {
        std::string method = "GET";  // GET or POST
        std::string host;
        int iPort = 0;
        std::string target;  // path and query, already escaped
        std::string body;    // JSON for POST
        std::chrono::milliseconds timeout{5000};
    };
    struct HttpResponse {
        bool isOk = false;  // an answer arrived (any status)
        int iStatus = 0;
        std::string body;
        std::string error;  // why no answer arrived
    };

    // One WebSocket. Messages and the close arrive through the handlers given when it opened;
    // onClosed runs exactly once, after which nothing else arrives.
    class Socket {
    public:
        virtual ~Socket() = default;
        // Queued while the socket is opening; one write is in flight at a time.
        virtual void Send(std::vector<uint8_t> bytes) = 0;
        // Waits for the server to close (after a leave), forcing the close after a grace time.
        virtual void CloseAfter(std::chrono::milliseconds grace) = 0;
        virtual void Abort() = 0;  // drops the connection at once; onClosed still runs
    };
    struct SocketHandlers {
        std::function<void(std::vector<uint8_t>&& frame)> onMessage;
        // closeCode: the server's WebSocket close code, 0 when the link failed without one.
        std::function<void(int closeCode, const std::string& reason)> onClosed;
    };
    struct SocketOptions {
        std::chrono::milliseconds openTimeout{5000};
        // No byte from the server for this long means the link is dead. Beast pings the server
        // half-way through, so a quiet but live link never reaches it.
        std::chrono::milliseconds idleTimeout{6000};
        size_t iMaxMessageBytes = 256 * 1024;
    };

    class Timer {
    public:
        virtual ~Timer() = default;
        virtual void Cancel() = 0;  // the callback will not run
    };

    RoomTransport();
    ~RoomTransport();  // Stop()
    // Stops the thread; no callback runs afterwards. Sockets and timers may then be released
    // from any thread, as long as the transport still exists.
    void Stop();
    RoomTransport(const RoomTransport&) = delete;
    RoomTransport& operator=(const RoomTransport&) = delete;

    // Any thread: runs work on the network thread, in posting order.
    void Post(std::function<void()> work);
    bool IsNetworkThread() const;

    // Network thread only.
    void Http(HttpRequest request, std::function<void(HttpResponse)> done);
    std::shared_ptr<Socket> OpenSocket(const std::string& host, int port, const std::string& target,
                                       SocketHandlers handlers, SocketOptions options);
    std::shared_ptr<Timer> After(std::chrono::milliseconds delay, std::function<void()> fire);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform::net

// The fault proxy of the online tests: bytes arrive whole and in order however the jitter
// falls, held back by at least the delay less the jitter; a cut link closes and refuses new
// connections while the other clients' links go on; a stalled link goes silent until restored.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "NetProxy.h"

namespace {

// A loopback echo server on a free port, served by one thread until destroyed.
class EchoServer {
public:
    EchoServer() {
        iListen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(iListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(iListen, 16);
        socklen_t len = sizeof addr;
        getsockname(iListen, reinterpret_cast<sockaddr*>(&addr), &len);
        iPort = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~EchoServer() {
        isStopping = true;
        shutdown(iListen, SHUT_RDWR);
        close(iListen);
        m_thread.join();
    }
    int iPort = 0;

private:
    void Serve() {
        while (!isStopping) {
            int fd = accept(iListen, nullptr, nullptr);
            if (fd < 0) return;
            std::thread([fd] {
                char buffer[4096];
                ssize_t n;
                while ((n = read(fd, buffer, sizeof buffer)) > 0) {
                    if (write(fd, buffer, static_cast<size_t>(n)) != n) break;
                }
                close(fd);
            }).detach();
        }
    }
    int iListen = -1;
    std::atomic<bool> isStopping{false};
    std::thread m_thread;
};

int ConnectTo(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Runs the proxy while collecting what comes back on fd, until `want` bytes or the time is up.
// Returns what arrived; `isClosed` tells whether the link was closed on us.
std::string Collect(netproxy::NetProxy& proxy, int fd, size_t want, double fSeconds, bool* isClosed = nullptr) {
    std::string got;
    auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    while (elapsed() < fSeconds && got.size() < want) {
        proxy.RunFor(std::min(0.01, fSeconds));
        char buffer[4096];
        ssize_t n;
        while ((n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) got.append(buffer, static_cast<size_t>(n));
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
            if (isClosed != nullptr) *isClosed = true;
            break;
        }
    }
    return got;
}

netproxy::Options Opts(int port, int listeners, double delay, double jitter) {
    netproxy::Options o;
    o.iTargetPort = port;
    o.iListeners = listeners;
    o.fDelayMs = delay;
    o.fJitterMs = jitter;
    o.iSeed = 7;
    return o;
}

TEST(NetProxyTests, BytesArriveWholeAndInOrderUnderJitter) {
    EchoServer echo;
    netproxy::NetProxy proxy(Opts(echo.iPort, 1, 20, 15));
    ASSERT_TRUE(proxy.Open()) << proxy.Error();
    int fd = ConnectTo(proxy.Ports()[0]);
    ASSERT_GE(fd, 0);
    std::string sent;
    std::string got;
    for (int i = 0; i < 200; ++i) {
        std::string message = "<" + std::to_string(i) + ">";
        ASSERT_EQ(write(fd, message.data(), message.size()), static_cast<ssize_t>(message.size()));
        sent += message;
        got += Collect(proxy, fd, SIZE_MAX, 0.003);  // the proxy reads each message on its own
    }
    got += Collect(proxy, fd, sent.size() - got.size(), 5.0);
    EXPECT_EQ(got, sent);
    // Each way at least 5 ms (20 less 15), and nothing held for long past delay plus jitter.
    EXPECT_GE(proxy.Statistics().fMaxHoldMs, 5.0);
    EXPECT_LT(proxy.Statistics().fMaxHoldMs, 500.0);
    close(fd);
}

TEST(NetProxyTests, ARoundTripTakesTwiceTheDelay) {
    EchoServer echo;
    netproxy::NetProxy proxy(Opts(echo.iPort, 1, 60, 0));
    ASSERT_TRUE(proxy.Open());
    int fd = ConnectTo(proxy.Ports()[0]);
    ASSERT_EQ(write(fd, "ping", 4), 4);
    EXPECT_EQ(Collect(proxy, fd, 4, 0.05), "");  // held 60 ms each way: not back within 50 ms
    EXPECT_EQ(Collect(proxy, fd, 4, 1.0), "ping");
    close(fd);
}

TEST(NetProxyTests, ACutLinkClosesAndRefusesWhileTheOthersGoOn) {
    EchoServer echo;
    netproxy::NetProxy proxy(Opts(echo.iPort, 2, 0, 0));
    ASSERT_TRUE(proxy.Open());
    int cut = ConnectTo(proxy.Ports()[0]);
    int kept = ConnectTo(proxy.Ports()[1]);
    ASSERT_EQ(write(cut, "a", 1), 1);
    ASSERT_EQ(write(kept, "b", 1), 1);
    EXPECT_EQ(Collect(proxy, cut, 1, 1.0), "a");
    EXPECT_EQ(Collect(proxy, kept, 1, 1.0), "b");

    ASSERT_TRUE(proxy.Command("cut 0"));
    bool isClosed = false;
    Collect(proxy, cut, 1, 1.0, &isClosed);
    EXPECT_TRUE(isClosed);
    int again = ConnectTo(proxy.Ports()[0]);  // the kernel accepts; the proxy closes at once
    isClosed = false;
    Collect(proxy, again, 1, 1.0, &isClosed);
    EXPECT_TRUE(isClosed);
    ASSERT_EQ(write(kept, "c", 1), 1);
    EXPECT_EQ(Collect(proxy, kept, 1, 1.0), "c");

    EXPECT_FALSE(proxy.Command("cut 2"));
    EXPECT_FALSE(proxy.Command("sever 1"));
    close(cut);
    close(kept);
    close(again);
}

TEST(NetProxyTests, AStalledLinkIsSilentUntilRestored) {
    EchoServer echo;
    netproxy::NetProxy proxy(Opts(echo.iPort, 1, 0, 0));
    ASSERT_TRUE(proxy.Open());
    int fd = ConnectTo(proxy.Ports()[0]);
    ASSERT_TRUE(proxy.Command("stall 0"));
    ASSERT_EQ(write(fd, "lost", 4), 4);
    bool isClosed = false;
    EXPECT_EQ(Collect(proxy, fd, 4, 0.3, &isClosed), "");
    EXPECT_FALSE(isClosed);  // silent, not closed: the client must notice by itself
    ASSERT_TRUE(proxy.Command("restore 0"));
    ASSERT_EQ(write(fd, "back", 4), 4);
    EXPECT_EQ(Collect(proxy, fd, 4, 1.0), "back");
    close(fd);
}

}  // namespace

// ludo-netproxy's core: a loopback TCP relay between game clients and the room server that
// holds every chunk back by a delay with jitter (in order, per direction), and can stall or
// cut one client's link. One listener per client, so a client's link is named by its index.
// POSIX sockets, one thread; for fault tests and long runs only.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace netproxy {

struct Options {
    std::string targetHost = "127.0.0.1";
    int iTargetPort = 0;
    int iListeners = 1;
    double fDelayMs = 0;   // every chunk waits this long ...
    double fJitterMs = 0;  // ... plus or minus up to this much, never overtaking an earlier one
    uint64_t iSeed = 1;
};

class NetProxy {
public:
    explicit NetProxy(Options options);
    ~NetProxy();
    NetProxy(const NetProxy&) = delete;
    NetProxy& operator=(const NetProxy&) = delete;

    // Binds the listeners on 127.0.0.1 at free ports; false with Error() when one fails.
    bool Open();
    const std::vector<int>& Ports() const { return listPorts; }
    const std::string& Error() const { return m_error; }

    // Runs the relay for at most fSeconds of wall time (returns early when fd becomes
    // readable, if fd >= 0, so a caller can read commands between rounds).
    void RunFor(double fSeconds, int iWakeFd = -1);

    // [SECTION] Faults, by listener index
    void Cut(int iListener);      // closes its connections now; new ones are closed at once
    void Stall(int iListener);    // the link goes silent: nothing more is forwarded either way
    void Restore(int iListener);  // forwards again (new connections work again after a cut)
    // "cut 2", "stall 0", "restore 1", "delay 80 40"; false for anything else.
    bool Command(const std::string& line);

    struct Stats {
        uint64_t iConnections = 0;
        uint64_t iBytesForwarded = 0;
        uint64_t iChunksDelayed = 0;
        double fMaxHoldMs = 0;  // longest any chunk was held back
    };
    const Stats& Statistics() const { return m_stats; }

private:
    struct Chunk {
        double fRelease = 0;  // seconds on the proxy's clock
        double fArrived = 0;
        std::string bytes;
    };
    struct Direction {
        int iFrom = -1, iTo = -1;
        std::deque<Chunk> queue;
        double fLastRelease = 0;
        bool isEof = false;      // the reading side closed
        bool isShutDown = false;  // passed on to the writing side
    };
    struct Pair {
        int iListener = 0;
        Direction up, down;  // client to server, server to client
        bool isDead = false;
    };

    double Now() const;
    double HoldSeconds();
    void Accept(int iListener);
    void ReadInto(Pair& pair, Direction& dir);
    void Flush(Pair& pair, Direction& dir);
    void Close(Pair& pair);
    double NextRelease() const;

    Options m_options;
    std::vector<int> listListenFds;
    std::vector<int> listPorts;
    std::vector<uint8_t> listStalled;
    std::vector<uint8_t> listCut;
    std::vector<std::unique_ptr<Pair>> listPairs;
    std::mt19937_64 m_random;
    Stats m_stats;
    std::string m_error;
    double m_fStart = 0;
};

}  // namespace netproxy

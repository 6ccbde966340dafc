// ludo-netproxy --target PORT [--host 127.0.0.1] [--clients N] [--delay MS] [--jitter MS]
//               [--seed S] [--seconds S]
// Listens on N free loopback ports (printed as "listen I PORT", then "ready"), relays each
// to the room server with the delay and jitter, and reads commands on stdin: "cut I",
// "stall I", "restore I", "delay MS JITTER", "stats", "quit". Stops by itself after --seconds
// (600 by default) or when stdin closes, printing its figures.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "NetProxy.h"

int main(int argc, char** argv) {
    netproxy::Options options;
    double fSeconds = 600;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        const char* value = argv[i + 1];
        if (flag == "--target") options.iTargetPort = std::atoi(value);
        else if (flag == "--host") options.targetHost = value;
        else if (flag == "--clients") options.iListeners = std::atoi(value);
        else if (flag == "--delay") options.fDelayMs = std::atof(value);
        else if (flag == "--jitter") options.fJitterMs = std::atof(value);
        else if (flag == "--seed") options.iSeed = std::strtoull(value, nullptr, 10);
        else if (flag == "--seconds") fSeconds = std::atof(value);
        else {
            std::fprintf(stderr, "ludo-netproxy: unknown option %s\n", flag.c_str());
            return 2;
        }
    }
    if (options.iTargetPort <= 0 || options.iListeners < 1 || options.iListeners > 64 ||
        (options.targetHost != "127.0.0.1" && options.targetHost != "localhost")) {
        std::fputs("usage: ludo-netproxy --target PORT [--clients 1..64] [--delay MS] [--jitter MS] (loopback only)\n", stderr);
        return 2;
    }
    if (options.targetHost == "localhost") options.targetHost = "127.0.0.1";
    netproxy::NetProxy proxy(options);
    if (!proxy.Open()) {
        std::fprintf(stderr, "ludo-netproxy: %s\n", proxy.Error().c_str());
        return 1;
    }
    for (size_t i = 0; i < proxy.Ports().size(); ++i) std::printf("listen %zu %d\n", i, proxy.Ports()[i]);
    std::printf("ready\n");
    std::fflush(stdout);

    std::string pending;
    double fLeft = fSeconds;
    bool isOpen = true;
    while (isOpen && fLeft > 0) {
        double fRound = std::min(fLeft, 0.5);
        proxy.RunFor(fRound, STDIN_FILENO);
        fLeft -= fRound;  // a bound on the run, not a precise clock
        char buffer[512];
        fd_set set;
        FD_ZERO(&set);
        FD_SET(STDIN_FILENO, &set);
        timeval none{0, 0};
        if (select(STDIN_FILENO + 1, &set, nullptr, nullptr, &none) <= 0) continue;
        ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) break;
        pending.append(buffer, static_cast<size_t>(n));
        size_t eol;
        while ((eol = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, eol);
            pending.erase(0, eol + 1);
            if (line == "quit") isOpen = false;
            else if (line == "stats") {
                const auto& s = proxy.Statistics();
                std::printf("stats connections=%llu bytes=%llu chunks=%llu max_hold_ms=%.1f\n",
                            static_cast<unsigned long long>(s.iConnections), static_cast<unsigned long long>(s.iBytesForwarded),
                            static_cast<unsigned long long>(s.iChunksDelayed), s.fMaxHoldMs);
            } else std::printf(proxy.Command(line) ? "ok %s\n" : "refused %s\n", line.c_str());
            std::fflush(stdout);
        }
    }
    const auto& s = proxy.Statistics();
    std::printf("done connections=%llu bytes=%llu chunks=%llu max_hold_ms=%.1f\n",
                static_cast<unsigned long long>(s.iConnections), static_cast<unsigned long long>(s.iBytesForwarded),
                static_cast<unsigned long long>(s.iChunksDelayed), s.fMaxHoldMs);
    return 0;
}

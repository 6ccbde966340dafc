// Starts the room server of server/ for a test on a free loopback port and stops or kills it.
// Finds the repository through LUDO_SOURCE_DIR; says why when node or the server's packages
// are missing, so that the tests can skip visibly, or fail where the server is required.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace nettest {

class ServerProcess {
public:
    // Empty when the server can be started here; otherwise the reason it cannot.
    static std::string WhyUnavailable();
    // Whether a missing server is a failure rather than a skip: in CI and under scripts/test
    // (LUDO_REQUIRE_ROOM_SERVER=1), where the set-up has installed everything it needs.
    static bool IsRequired();

    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Waits (at most 15 s) for the "listening host:port" line; false with Error() otherwise.
    bool Start(const std::vector<std::pair<std::string, std::string>>& extraEnv = {});
    void Kill();  // SIGKILL: the server vanishes without closing anything
    void Stop();  // SIGTERM and wait

    int Port() const { return iPort; }
    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(iPort); }
    const std::string& Error() const { return m_error; }

private:
    void Reap();

    pid_t m_pid = -1;
    int iStdout = -1;
    int iPort = 0;
    std::string m_error;
};

}  // namespace nettest

// Online matches under faults, between separate client processes (ludo-sim's computer-driven
// clients) and the real room server on a free loopback port: a delayed, jittery link through
// the fault proxy; a client killed mid-match; a client that never plays; the server killed.
// The remaining clients must agree turn by turn, finish, and never wait on a turn for ever.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/ServerProcess.h"

namespace {

constexpr double TIME_SCALE = 50;  // game seconds per wall second, every client alike

// One client process and what it printed: "ROOM code", "D turn digest", "END digest",
// "COINS n", "MENU game-seconds", "LEFT".
struct Client {
    pid_t pid = -1;
    int fd = -1;
    std::string buffer;
    std::string room;
    std::map<int, std::string> digests;
    std::string end;
    std::vector<int> listCoins;
    double fMenuAt = -1;
    bool isLeft = false;
    bool isExited = false;
    int iStatus = -1;
    std::chrono::steady_clock::time_point menuWall;

    ~Client() {
        if (!isExited && pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (fd >= 0) close(fd);
    }
    int LastTurn() const { return digests.empty() ? 0 : digests.rbegin()->first; }
    void Take(const std::string& line) {
        if (line.rfind("ROOM ", 0) == 0) room = line.substr(5);
        else if (line.rfind("END ", 0) == 0) end = line.substr(4);
        else if (line.rfind("COINS ", 0) == 0) listCoins.push_back(std::stoi(line.substr(6)));
        else if (line.rfind("MENU ", 0) == 0) {
            fMenuAt = std::stod(line.substr(5));
            menuWall = std::chrono::steady_clock::now();
        } else if (line == "LEFT") isLeft = true;
        else if (line.rfind("D ", 0) == 0) {
            size_t space = line.find(' ', 2);
            if (space != std::string::npos) digests[std::stoi(line.substr(2, space - 2))] = line.substr(space + 1);
        }
    }
};

class OnlineFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string why = nettest::ServerProcess::WhyUnavailable(); !why.empty()) GTEST_SKIP() << why;
        const char* simPath = std::getenv("LUDO_SIM");
        const char* proxyPath = std::getenv("LUDO_NETPROXY");
        ASSERT_TRUE(simPath != nullptr && proxyPath != nullptr) << "LUDO_SIM and LUDO_NETPROXY name the tools";
        sim = simPath;
        proxy = proxyPath;
        ASSERT_TRUE(server.Start()) << server.Error();
        url = server.Url();
        signal(SIGPIPE, SIG_IGN);
    }
    void TearDown() override {
        clients.clear();
        if (iProxyPid > 0) {
            kill(iProxyPid, SIGKILL);
            waitpid(iProxyPid, nullptr, 0);
            close(iProxyIn);
            fclose(iProxyOut);
        }
        for (const std::string& dir : listDirs) std::filesystem::remove_all(dir);
    }

    // Puts the fault proxy in front of the server: the link holds every chunk back by
    // fDelayMs +- fJitterMs as the match sees it (game time).
    void ThroughProxy(double fDelayMs, double fJitterMs) {
        ASSERT_LT(iProxyPid, 0);
        int out[2], in[2];
        ASSERT_EQ(pipe(out), 0);
        ASSERT_EQ(pipe(in), 0);
        std::string port = url.substr(url.rfind(':') + 1);
        std::vector<std::string> args = {proxy, "--target", port, "--clients", "1",
                                         "--delay", std::to_string(fDelayMs / TIME_SCALE),
                                         "--jitter", std::to_string(fJitterMs / TIME_SCALE), "--seconds", "300"};
        // Its commands come on stdin, and it stops when stdin closes: the test holds the pipe.
        iProxyPid = Exec(args, out[1], in[0]);
        close(out[1]);
        close(in[0]);
        iProxyIn = in[1];
        FILE* from = fdopen(out[0], "r");
        char line[128];
        std::string listen;
        while (fgets(line, sizeof line, from) != nullptr) {
            std::string text(line);
            if (text.rfind("listen 0 ", 0) == 0) listen = text.substr(9, text.find('\n') - 9);
            if (text.rfind("ready", 0) == 0) break;
        }
        ASSERT_FALSE(listen.empty());
        url = "ws://127.0.0.1:" + listen;
        iProxyOut = from;
    }

    Client& Spawn(int iSeats, int iIndex, const std::vector<std::string>& extra = {}) {
        int out[2];
        EXPECT_EQ(pipe(out), 0);
        std::vector<std::string> args = {sim, "--online-client", "--server", url, "--seats", std::to_string(iSeats),
                                         "--time-scale", std::to_string(TIME_SCALE), "--seed",
                                         std::to_string(41 + iIndex), "--name", "P" + std::to_string(iIndex + 1),
                                         "--wall-limit", "150"};
        if (iIndex > 0) {
            args.push_back("--join");
            args.push_back(clients.front()->room);
        }
        args.insert(args.end(), extra.begin(), extra.end());
        auto client = std::make_unique<Client>();
        client->pid = Exec(args, out[1], -1);
        close(out[1]);
        client->fd = out[0];
        fcntl(client->fd, F_SETFL, O_NONBLOCK);
        clients.push_back(std::move(client));
        return *clients.back();
    }

    // A match of iSeats clients: the first creates the room, the others join with its code.
    void StartMatch(int iSeats, const std::function<std::vector<std::string>(int)>& extra = {}) {
        Spawn(iSeats, 0, extra ? extra(0) : std::vector<std::string>{});
        ASSERT_TRUE(PumpUntil([&] { return !clients.front()->room.empty(); }, 20.0)) << "no room code";
        for (int i = 1; i < iSeats; ++i) Spawn(iSeats, i, extra ? extra(i) : std::vector<std::string>{});
    }

    // Reads the clients' output until cond() holds or fSeconds of wall time pass.
    bool PumpUntil(const std::function<bool()>& cond, double fSeconds) {
        auto start = std::chrono::steady_clock::now();
        while (!cond()) {
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > fSeconds) return false;
            std::vector<pollfd> fds;
            for (auto& c : clients) fds.push_back({c->fd, POLLIN, 0});
            poll(fds.data(), fds.size(), 50);
            for (auto& c : clients) Read(*c);
        }
        return true;
    }
    bool AllDone(const std::vector<Client*>& some) const {
        for (const Client* c : some) {
            if (!c->isExited) return false;
        }
        return true;
    }
    void Kill(Client& client) {
        kill(client.pid, SIGKILL);
        waitpid(client.pid, &client.iStatus, 0);
        client.isExited = true;
    }
    std::string MakeDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ludo-fault-XXXXXX").string();
        std::string dir = mkdtemp(pattern.data());
        listDirs.push_back(dir);
        return dir;
    }
    int StoredCoins(const std::string& dir) {
        std::string command = sim + " --print-coins --data-dir " + dir;
        FILE* p = popen(command.c_str(), "r");
        char line[64] = {0};
        std::string text = fgets(line, sizeof line, p) != nullptr ? line : "";
        pclose(p);
        return text.rfind("COINS ", 0) == 0 ? std::stoi(text.substr(6)) : -1;
    }
    // Every turn both clients reported has the same digest, and so has the end.
    static void ExpectAgree(const Client& a, const Client& b) {
        int iCompared = 0;
        for (const auto& [turn, digest] : a.digests) {
            auto it = b.digests.find(turn);
            if (it == b.digests.end()) continue;
            EXPECT_EQ(it->second, digest) << "turn " << turn;
            ++iCompared;
        }
        EXPECT_GT(iCompared, 10);
        EXPECT_FALSE(a.end.empty());
        EXPECT_EQ(a.end, b.end);
    }

    std::string sim, proxy, url;
    nettest::ServerProcess server;
    std::vector<std::unique_ptr<Client>> clients;

private:
    // stdinFd < 0: the child reads /dev/null.
    pid_t Exec(std::vector<std::string> args, int stdoutFd, int stdinFd) {
        pid_t pid = fork();
        if (pid == 0) {
            dup2(stdoutFd, STDOUT_FILENO);
            int null = open("/dev/null", O_RDWR);
            // The clients' log lines: into LUDO_FAULT_LOGS/<pid>.log when asked, else dropped.
            int err = null;
            if (const char* dir = std::getenv("LUDO_FAULT_LOGS")) {
                std::string path = std::string(dir) + "/" + std::to_string(getpid()) + ".log";
                err = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            }
            dup2(err >= 0 ? err : null, STDERR_FILENO);
            dup2(stdinFd >= 0 ? stdinFd : null, STDIN_FILENO);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(args[0].c_str(), argv.data());
            _exit(127);
        }
        return pid;
    }
    void Read(Client& c) {
        if (c.fd < 0) return;
        char chunk[4096];
        ssize_t n;
        while ((n = read(c.fd, chunk, sizeof chunk)) > 0) {
            c.buffer.append(chunk, static_cast<size_t>(n));
            size_t eol;
            while ((eol = c.buffer.find('\n')) != std::string::npos) {
                c.Take(c.buffer.substr(0, eol));
                c.buffer.erase(0, eol + 1);
            }
        }
        if (n == 0) {
            close(c.fd);
            c.fd = -1;
            if (!c.isExited) {
                waitpid(c.pid, &c.iStatus, 0);
                c.isExited = true;
            }
        }
    }

    pid_t iProxyPid = -1;
    int iProxyIn = -1;
    FILE* iProxyOut = nullptr;
    std::vector<std::string> listDirs;
};

TEST_F(OnlineFaultTest, ADelayedJitteryLinkStillAgreesOnEveryTurnAndTheWinners) {
    ASSERT_NO_FATAL_FAILURE(ThroughProxy(80, 40));
    ASSERT_NO_FATAL_FAILURE(StartMatch(2));
    ASSERT_TRUE(PumpUntil([&] { return AllDone({clients[0].get(), clients[1].get()}); }, 150.0));
    ExpectAgree(*clients[0], *clients[1]);
}

TEST_F(OnlineFaultTest, AKilledClientLeavesAndTheOthersFinish) {
    ASSERT_NO_FATAL_FAILURE(StartMatch(3));
    ASSERT_TRUE(PumpUntil([&] { return clients[0]->LastTurn() >= 8; }, 60.0));
    Kill(*clients[2]);
    ASSERT_TRUE(PumpUntil([&] { return AllDone({clients[0].get(), clients[1].get()}); }, 150.0)) << "a turn hung";
    ExpectAgree(*clients[0], *clients[1]);
    for (int i : {0, 1}) EXPECT_FALSE(clients[static_cast<size_t>(i)]->isLeft) << i;
}

TEST_F(OnlineFaultTest, APlayerWhoseTimerRunsOutFiveTimesIsSentHomeAndTheOthersGoOn) {
    ASSERT_NO_FATAL_FAILURE(
        StartMatch(3, [](int i) { return i == 2 ? std::vector<std::string>{"--idle"} : std::vector<std::string>{}; }));
    ASSERT_TRUE(PumpUntil([&] { return clients[2]->isExited; }, 60.0));
    EXPECT_TRUE(clients[2]->isLeft);
    EXPECT_GT(clients[2]->fMenuAt, 5 * 11.0);  // five whole turns of 10 s and the lost-turn second
    ASSERT_TRUE(PumpUntil([&] { return AllDone({clients[0].get(), clients[1].get()}); }, 150.0)) << "a turn hung";
    ExpectAgree(*clients[0], *clients[1]);
}

TEST_F(OnlineFaultTest, AKilledServerSendsEveryoneHomeWithTheirCoinsIntact) {
    std::vector<std::string> dirs = {MakeDir(), MakeDir()};
    ASSERT_NO_FATAL_FAILURE(
        StartMatch(2, [&](int i) { return std::vector<std::string>{"--data-dir", dirs[static_cast<size_t>(i)]}; }));
    ASSERT_TRUE(PumpUntil([&] { return clients[0]->LastTurn() >= 6 && clients[1]->LastTurn() >= 6; }, 60.0));
    auto killedAt = std::chrono::steady_clock::now();
    server.Kill();
    ASSERT_TRUE(PumpUntil([&] { return AllDone({clients[0].get(), clients[1].get()}); }, 60.0));
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Client& c = *clients[i];
        EXPECT_TRUE(c.isLeft);
        // Home within the watch's time: six bad checks and the alert's three seconds, with the
        // lost link noticed first (game time runs TIME_SCALE times the wall's).
        double fGameSeconds = std::chrono::duration<double>(c.menuWall - killedAt).count() * TIME_SCALE;
        EXPECT_LT(fGameSeconds, 6 + 3 + 11.0);
        // The stake went when the match started; what was written then is what a relaunch reads.
        ASSERT_GE(c.listCoins.size(), 2u);
        EXPECT_EQ(c.listCoins.front(), 700 - 70);
        EXPECT_EQ(c.listCoins.back(), c.listCoins.front());
        EXPECT_EQ(StoredCoins(dirs[i]), c.listCoins.back());
    }
}

}  // namespace

// The online driver: plays matches of N clients, each client a process of this executable,
// through one room server. The first client of a match creates a friends room and prints its
// code; the others join with it. Every client prints its state digest after each turn; the
// driver compares them turn by turn and counts the turns where the clients disagree.

#include "OnlineSim.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sim {

namespace {

using Clock = std::chrono::steady_clock;

// The driver's record of one child process. Its address must stay fixed while it runs, because the
// poll loop keeps raw pointers to it, so matches hold clients through unique_ptr.
struct Client {
    pid_t pid = -1;
    // Read end of the client's stdout; -1 once end of file was seen, which keeps it out of the
    // next poll.
    int fd = -1;
    // Bytes read but not yet ended by a newline; a line split over two reads is joined here.
    std::string buffer;
    // Keys are text, so they sort as text ("10" before "2"), and "end" follows every number
    // because letters sort after digits.
    std::map<std::string, std::string> digests;  // turn ("end" last) -> digest
    std::string lastTurn;                        // the last turn it reported
    std::string lobbyAlert;                      // why its lobby gave up, when it did
    Clock::time_point lastLine;                  // when it last printed anything
    // Set once the process has been reaped. From then on its pid may belong to another process, so
    // it must not be signalled.
    bool isDone = false;
    int iStatus = -1;
    double fCpuSeconds = 0;  // user + system, once it has exited
    std::string logPath;     // its stderr, with --logs
};

// One match in progress. clients[0] is the creator and the reference for the comparison; the
// joiners are added once its code has arrived.
struct Match {
    int iIndex = 0;
    std::vector<std::unique_ptr<Client>> clients;
    std::string code;
    Clock::time_point started;
    bool isHung = false;  // some client went silent for the hang limit and the match was stopped
};

// Starts one client with its stdout on a pipe to the driver. An empty joinCode makes it the
// creator of the room. Returns nullptr when the pipe or the fork fails; a failed exec shows only
// later, as exit status 127.
std::unique_ptr<Client> Spawn(const OnlineSimOptions& options, const std::string& joinCode, int iMatch, int iClient) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return nullptr;
    std::string logPath;
    if (!options.logsDir.empty()) {
        logPath = options.logsDir + "/match" + std::to_string(iMatch) + "-client" + std::to_string(iClient + 1) + ".log";
    }
    // The arguments are built before the fork, so the child only has to point at them. Each client
    // gets its own seed: with a base seed of 1, client index 2 of match 3 gets 1 + 3 * 10 + 2 =
    // 33. Seeds stay distinct across matches for up to ten clients a match.
    std::vector<std::string> args = {options.self,
                                     "--online-client",
                                     "--server",
                                     options.server,
                                     "--seats",
                                     std::to_string(options.iSeats),
                                     "--time-scale",
                                     std::to_string(options.fTimeScale),
                                     "--seed",
                                     std::to_string(options.iSeed + static_cast<uint64_t>(iMatch * 10 + iClient)),
                                     "--name",
                                     "P" + std::to_string(iClient + 1),
                                     "--wall-limit",
                                     std::to_string(options.fMatchWallLimit)};
    if (!joinCode.empty()) {
        args.push_back("--join");
        args.push_back(joinCode);
    }
    pid_t pid = fork();
    if (pid < 0) return nullptr;
    if (pid == 0) {
        // Only stdout goes to the driver, since that is where the protocol lines are printed; log
        // lines on stderr never reach the parser.
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        if (!logPath.empty()) {
            int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // If the log can't be opened, the client keeps the driver's stderr and the match still
            // runs.
            if (log >= 0) dup2(log, STDERR_FILENO);
        }
        // execv wants a mutable, null-terminated array. It points into the strings of args, which
        // must not change before the call.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(options.self.c_str(), argv.data());
        // Reached only when execv failed. _exit skips the stdio flush and the exit handlers, which
        // would otherwise act on the child's copy of the driver's state.
        _exit(127);
    }
    // The driver must drop its write end: ReadFrom learns of a client's exit by end of file, which
    // comes only when no process holds that end open. Closing it here also keeps clients forked
    // later from inheriting it.
    close(pipeFds[1]);
    auto client = std::make_unique<Client>();
    client->pid = pid;
    client->fd = pipeFds[0];
    // Silence is counted from the start, so a client that never prints anything is caught by
    // IsHung too.
    client->lastLine = Clock::now();
    client->logPath = logPath;
    return client;
}

// User and system time together. The microseconds are summed before the division, so 600000 and
// 700000 give 1.3 s with no carry to handle.
double CpuSeconds(const rusage& usage) {
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Lines of one client: "ROOM code", "D turn digest", "END digest".
void TakeLine(Match& match, Client& client, const std::string& line) {
    if (line.rfind("ROOM ", 0) == 0) {
        // Setting the code is what makes the main loop start the joiners on the same pass.
        match.code = line.substr(5);
    } else if (line.rfind("D ", 0) == 0) {
        // The search starts after "D ". For "D 12 abc" the space is at 4, so the turn is the 2
        // characters from 2, "12", and the digest is the rest from 5. A digest may itself contain
        // spaces. A turn reported twice keeps the later digest.
        size_t space = line.find(' ', 2);
        if (space != std::string::npos) {
            client.lastTurn = line.substr(2, space - 2);
            client.digests[client.lastTurn] = line.substr(space + 1);
        }
    } else if (line.rfind("END ", 0) == 0) {
        client.digests["end"] = line.substr(4);
    } else if (line.rfind("LOBBY-ALERT ", 0) == 0) {
        client.lobbyAlert = line.substr(12);
    }
}

// Does a single read per call, because poll vouches only for one that won't block. Whole lines go
// to TakeLine and the remainder waits in the buffer. At end of file it reaps the process instead,
// and an unfinished last line is dropped.
void ReadFrom(Match& match, Client& client) {
    char chunk[4096];
    ssize_t n = read(client.fd, chunk, sizeof chunk);
    if (n <= 0) {
        close(client.fd);
        client.fd = -1;
        int status = 0;
        rusage usage{};
        // wait4 rather than waitpid, because it also hands back the CPU use of just this child.
        wait4(client.pid, &status, 0, &usage);
        // A client ended by a signal, as by KillAll, gets 128, so it can't pass for a clean exit
        // with 0.
        client.iStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        client.fCpuSeconds = CpuSeconds(usage);
        client.isDone = true;
        return;
    }
    // Any output counts as a sign of life, even lines TakeLine ignores, such as COINS.
    client.lastLine = Clock::now();
    client.buffer.append(chunk, static_cast<size_t>(n));
    size_t eol;
    while ((eol = client.buffer.find('\n')) != std::string::npos) {
        TakeLine(match, client, client.buffer.substr(0, eol));
        client.buffer.erase(0, eol + 1);
    }
}

// Totals over the judged matches. Finished and failed add up to judged; the other counts overlap
// with failed, since a hung or diverging match is a failed one as well. Divergences count turns,
// so one match can add several.
struct Tally {
    int iJudged = 0;
    int iFinished = 0;
    int iFailed = 0;
    int iDivergences = 0;
    int iHungTurns = 0;
    int iLobbyFailures = 0;
    long lTurns = 0;
    double fClientCpuSeconds = 0;
};

// Every client must report every turn the first one did, with the same digest.
void Judge(const Match& match, Tally& tally, bool isVerbose) {
    // Called once a match, after all its clients were reaped, since exit statuses and CPU times
    // are filled in only then. The list of clients must not be empty: the first one is the
    // reference.
    tally.iJudged += 1;
    for (const auto& client : match.clients) tally.fClientCpuSeconds += client->fCpuSeconds;
    // One digest from any client is enough to say the match got past the lobby. A match that hung
    // before that counts as a lobby failure, not as a hung turn.
    bool isAnyTurn = false;
    for (const auto& client : match.clients) isAnyTurn = isAnyTurn || !client->digests.empty();
    bool isOk = !match.clients.empty() && !match.isHung;
    // Each client must have exited with 0 and also reported the end of the match; neither alone is
    // enough.
    for (const auto& client : match.clients) isOk = isOk && client->iStatus == 0 && client->digests.count("end");
    // A match that never reached its first turn failed in the lobby; one that stopped later has
    // a turn that never ended.
    if (match.isHung && isAnyTurn) tally.iHungTurns += 1;
    else if (!isOk && !isAnyTurn) tally.iLobbyFailures += 1;
    const auto& reference = match.clients.front()->digests;
    int iDiverged = 0;
    for (const auto& [turn, digest] : reference) {
        for (size_t i = 1; i < match.clients.size(); ++i) {
            auto it = match.clients[i]->digests.find(turn);
            // A turn missing from another client counts the same as a different digest. The "end"
            // entry is compared like any turn, so a different final state is one divergence.
            if (it == match.clients[i]->digests.end() || it->second != digest) {
                ++iDiverged;
                if (isVerbose) {
                    std::cerr << "match " << match.iIndex << " turn " << turn << ": client 1 \"" << digest
                              << "\" client " << i + 1 << " \""
                              << (it == match.clients[i]->digests.end() ? "(none)" : it->second) << "\"\n";
                }
                // A turn counts once however many clients disagree on it; only the first that does
                // is printed.
                break;
            }
        }
    }
    tally.iDivergences += iDiverged;
    // Turns are counted from the first client alone, without its "end" entry: 41 digests with
    // "end" among them are 40 turns.
    tally.lTurns += static_cast<long>(reference.size()) - (reference.count("end") ? 1 : 0);
    const bool isAgreed = isOk && iDiverged == 0;
    if (isAgreed) tally.iFinished += 1; else tally.iFailed += 1;
    if (isVerbose && !isOk) {
        for (size_t i = 0; i < match.clients.size(); ++i) {
            const Client& client = *match.clients[i];
            std::cerr << "match " << match.iIndex << " client " << i + 1 << " exit " << client.iStatus << ", "
                      << client.digests.size() << " digests, last turn "
                      << (client.lastTurn.empty() ? "-" : client.lastTurn) << (match.isHung ? " (hung)" : "")
                      << (client.lobbyAlert.empty() ? "" : ", lobby alert \"" + client.lobbyAlert + "\"")
                      << (client.logPath.empty() ? "" : ", log " + client.logPath) << "\n";
        }
    }
    // The logs of a match that went right say nothing; those of the others are kept.
    if (isAgreed) {
        // The error_code form of remove doesn't throw, so a log that was never created does no
        // harm.
        std::error_code ec;
        for (const auto& client : match.clients)
            if (!client->logPath.empty()) std::filesystem::remove(client->logPath, ec);
    }
}

// A client that has not finished and has printed nothing for the hang limit (game seconds, on
// the wall clock divided by the time scale, but never less than HANG_WALL_FLOOR wall seconds, so
// that a loaded machine's stall is not taken for a hang) holds a turn that will never end.
constexpr double HANG_WALL_FLOOR = 20.0;

// With a limit of 1200 game seconds, a scale of 40 gives 30 wall seconds; a scale of 100 would
// give 12, so the floor of 20 applies. One silent client is enough, and those that have exited are
// skipped, as their silence means nothing.
bool IsHung(const Match& match, const OnlineSimOptions& options, Clock::time_point now) {
    const double fScale = options.fTimeScale > 0 ? options.fTimeScale : 1.0;
    const double fLimit = std::max(options.fHangGameSeconds / fScale, HANG_WALL_FLOOR);
    for (const auto& client : match.clients) {
        if (client->isDone) continue;
        if (std::chrono::duration<double>(now - client->lastLine).count() > fLimit) return true;
    }
    return false;
}

// The fault proxy between the clients and the room server, for the length of the run.
struct Proxy {
    pid_t pid = -1;
    int toProxy = -1;
    FILE* fromProxy = nullptr;
    std::string url;      // what the clients connect to
    std::string figures;  // its last "done" line
    double fCpuSeconds = 0;

    // Starts the proxy and blocks until it says "ready", by which time url must be known. Returns
    // false when a step fails or the proxy closes its output first. The caller then still calls
    // Stop, which reaps a child that was started.
    bool Start(const OnlineSimOptions& options) {
        size_t colon = options.server.rfind(':');
        if (colon == std::string::npos) return false;
        // Only the port of the server is handed on: an address ending in ":8080" gives "8080".
        const std::string port = options.server.substr(colon + 1);
        // The delays are given in game time, while the proxy waits in wall time. At a scale of 40,
        // a delay of 200 ms is passed on as 5 ms, which the clients feel as 200 ms of their own
        // clock.
        const double fScale = options.fTimeScale > 0 ? options.fTimeScale : 1.0;
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return false;
        std::vector<std::string> args = {options.proxyPath, "--target", port, "--clients", "1",
                                         "--delay", std::to_string(options.fDelayMs / fScale),
                                         "--jitter", std::to_string(options.fJitterMs / fScale),
                                         "--seed", std::to_string(options.iSeed), "--seconds", "86400"};
        pid = fork();
        if (pid < 0) return false;
        if (pid == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            close(in[1]);
            close(out[0]);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(options.proxyPath.c_str(), argv.data());
            _exit(127);
        }
        // As in Spawn, the child's ends are closed here, so that a proxy that dies gives end of
        // file instead of a read that never returns.
        close(in[0]);
        close(out[1]);
        toProxy = in[1];
        fromProxy = fdopen(out[0], "r");
        char line[256];
        while (fgets(line, sizeof line, fromProxy) != nullptr) {
            std::string text(line);
            // The port follows the 9 characters of "listen 0 ". In "listen 0 5001" with a newline
            // at 13, 13 - 9 = 4 characters are taken, "5001".
            if (text.rfind("listen 0 ", 0) == 0) url = "ws://127.0.0.1:" + text.substr(9, text.find_first_of("\r\n") - 9);
            if (text.rfind("ready", 0) == 0) return !url.empty();
        }
        return false;
    }
    // Does nothing when no proxy was started or it was already stopped, so RunOnlineSim can call
    // it unconditionally.
    void Stop() {
        if (pid < 0) return;
        const char quit[] = "quit\n";
        // The terminating zero is not sent. A proxy that has closed its input makes the write
        // fail, and is then ended by a signal.
        if (write(toProxy, quit, sizeof quit - 1) < 0) kill(pid, SIGTERM);
        char line[256];
        // Reading to end of file before the wait collects the figures, and keeps the proxy from
        // blocking on a full pipe while the driver waits for it.
        while (fromProxy != nullptr && fgets(line, sizeof line, fromProxy) != nullptr) {
            std::string text(line);
            if (text.rfind("done ", 0) == 0) figures = text.substr(5, text.find_first_of("\r\n") - 5);
        }
        close(toProxy);
        if (fromProxy != nullptr) fclose(fromProxy);
        rusage usage{};
        wait4(pid, nullptr, 0, &usage);
        fCpuSeconds = CpuSeconds(usage);
        pid = -1;
    }
};

// Only sends the signals. The pipes then close, ReadFrom reaps the clients, and the match reaches
// Judge the usual way.
void KillAll(Match& match) {
    for (auto& client : match.clients) {
        if (!client->isDone && client->pid > 0) kill(client->pid, SIGKILL);
    }
}

}  // namespace

// Each pass of the main loop starts matches up to the parallel limit, reads what clients printed,
// then adds joiners, stops stuck matches and judges those whose clients have all exited. Returns 0
// only when no match failed.
int RunOnlineSim(const OnlineSimOptions& given) {
    // Without this, writing "quit" to a proxy that has already exited would kill the driver; now
    // the write fails and Stop can handle it.
    signal(SIGPIPE, SIG_IGN);
    OnlineSimOptions options = given;
    Proxy proxy;
    if (!options.proxyPath.empty()) {
        if (!proxy.Start(options)) {
            std::cerr << "ludo-sim: the proxy " << options.proxyPath << " did not start\n";
            proxy.Stop();
            return 1;
        }
        // From here on the clients connect to the proxy. This must follow Start, which needs the
        // real server's port.
        options.server = proxy.url;
    }
    Tally tally;
    std::vector<std::unique_ptr<Match>> running;
    int iStarted = 0;
    const auto wallStart = Clock::now();
    if (!options.logsDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.logsDir, ec);
    }
    while (iStarted < options.iMatches || !running.empty()) {
        while (iStarted < options.iMatches && static_cast<int>(running.size()) < options.iParallel) {
            auto match = std::make_unique<Match>();
            match->iIndex = iStarted++;
            match->started = Clock::now();
            if (auto creator = Spawn(options, "", match->iIndex, 0)) match->clients.push_back(std::move(creator));
            running.push_back(std::move(match));
        }
        // Rebuilt on every pass, because clients come and go. owners[i] belongs to fds[i], so the
        // two are only ever filled together.
        std::vector<pollfd> fds;
        std::vector<std::pair<Match*, Client*>> owners;
        for (auto& match : running) {
            for (auto& client : match->clients) {
                if (client->fd >= 0) {
                    fds.push_back({client->fd, POLLIN, 0});
                    owners.emplace_back(match.get(), client.get());
                }
            }
        }
        // The 100 ms limit lets the checks for age and silence run even when nobody prints.
        poll(fds.data(), fds.size(), 100);
        for (size_t i = 0; i < fds.size(); ++i) {
            // Any event leads to a read, not just POLLIN: a client that exited may report only a
            // hang-up, and the read is what notices its end.
            if (fds[i].revents != 0) ReadFrom(*owners[i].first, *owners[i].second);
        }
        for (auto it = running.begin(); it != running.end();) {
            Match& match = **it;
            // The creator's code brings in the others.
            if (!match.code.empty() && static_cast<int>(match.clients.size()) == 1) {
                // The size test above makes this happen once. It comes before the test for all
                // done, so a creator that printed its code and exited at once is not judged before
                // its joiners were started.
                for (int c = 1; c < options.iSeats; ++c) {
                    if (auto joiner = Spawn(options, match.code, match.iIndex, c)) match.clients.push_back(std::move(joiner));
                }
            }
            const Clock::time_point now = Clock::now();
            double fAge = std::chrono::duration<double>(now - match.started).count();
            // Clients get the same wall limit and stop themselves with TIMEOUT; this catches those
            // that don't, after 30 s of grace. It may repeat on later passes until the clients are
            // reaped.
            if (fAge > options.fMatchWallLimit + 30) KillAll(match);
            if (!match.isHung && IsHung(match, options, now)) {
                match.isHung = true;
                if (options.isVerbose) std::cerr << "match " << match.iIndex << ": a client went silent, stopped\n";
                KillAll(match);
            }
            bool isAllDone = !match.clients.empty();
            for (auto& client : match.clients) isAllDone = isAllDone && client->isDone;
            if (isAllDone) {
                Judge(match, tally, options.isVerbose);
                if (options.isVerbose && tally.iJudged % 25 == 0) {
                    std::cerr << "progress: " << tally.iJudged << " of " << options.iMatches << " matches, "
                              << tally.iFailed << " failed, " << tally.iDivergences << " divergences, "
                              << tally.iHungTurns << " hung turns, " << tally.iLobbyFailures << " lobby failures, "
                              << std::chrono::duration<double>(now - wallStart).count() << " s\n";
                }
                // Destroys the match, so nothing may use it after this. erase returns the next
                // element, which is why only the other branch advances.
                it = running.erase(it);
            } else {
                ++it;
            }
        }
    }
    double fWall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    // Stopped after the wall time is taken, so its shutdown isn't measured, and before the report,
    // because its figures and CPU time are known only now.
    proxy.Stop();
    nlohmann::json out;
    if (!options.proxyPath.empty()) {
        // Reported as given, in game time, not as the scaled values the proxy received.
        out["delay_ms"] = options.fDelayMs;
        out["jitter_ms"] = options.fJitterMs;
        out["proxy"] = proxy.figures;
        out["proxy_cpu_seconds"] = proxy.fCpuSeconds;
    }
    out["matches"] = options.iMatches;
    out["seats"] = options.iSeats;
    out["finished"] = tally.iFinished;
    out["failed"] = tally.iFailed;
    out["divergences"] = tally.iDivergences;
    out["hung_turns"] = tally.iHungTurns;
    out["lobby_failures"] = tally.iLobbyFailures;
    out["turns"] = tally.lTurns;
    out["time_scale"] = options.fTimeScale;
    out["parallel"] = options.iParallel;
    out["wall_seconds"] = fWall;
    // Based on the matches asked for, over the whole run, so it grows with the number played in
    // parallel.
    out["matches_per_second"] = fWall > 0 ? options.iMatches / fWall : 0.0;
    out["client_cpu_seconds"] = tally.fClientCpuSeconds;
    out["client_cpu_seconds_per_match"] = tally.iJudged > 0 ? tally.fClientCpuSeconds / tally.iJudged : 0.0;
    if (options.isJson) {
        std::cout << out.dump() << "\n";
    } else {
        std::printf("%d online matches of %d seats: %d finished, %d failed, %d divergences, %d hung turns, "
                    "%d lobby failures, %ld turns, %.3f matches/s, %.1f client CPU s a match\n",
                    options.iMatches, options.iSeats, tally.iFinished, tally.iFailed, tally.iDivergences,
                    tally.iHungTurns, tally.iLobbyFailures, tally.lTurns, out["matches_per_second"].get<double>(),
                    out["client_cpu_seconds_per_match"].get<double>());
    }
    return tally.iFailed == 0 && tally.iDivergences == 0 && tally.iHungTurns == 0 ? 0 : 1;
}

}  // namespace sim

/*
 * Runs the room server as a child process and learns its port from what it prints. Start forks
 * node with its standard output tied to a pipe, reads until the line with the port is complete,
 * then leaves the pipe open; Kill and Stop send different signals but both end in Reap, which
 * waits for the child and closes the pipe. The child's pid and the pipe's read end are the shared
 * state, and a negative value in either means there is nothing to clean up. The environment
 * decides where the server and node are found and whether a missing server counts as a failure.
 */
#include "net/ServerProcess.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace nettest {

namespace {

std::string SourceDir() {
    const char* dir = std::getenv("LUDO_SOURCE_DIR");
    return dir != nullptr ? dir : "";
}

// Walks PATH by hand and returns the first entry holding an executable node, or an empty string.
// With "/a:/b" it tries /a/node, then /b/node.
std::string FindNode() {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return "";
    std::string list = path;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = list.find(':', start);
        const std::string dir = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An empty entry in PATH means the current directory.
        const std::string candidate = (dir.empty() ? "." : dir) + "/node";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return "";
}

}  // namespace

std::string ServerProcess::WhyUnavailable() {
    const std::string source = SourceDir();
    if (source.empty()) return "LUDO_SOURCE_DIR is not set (run the test through ctest)";
    if (FindNode().empty()) return "node is not installed";
    if (!std::filesystem::exists(source + "/server/node_modules/@colyseus/core")) {
        return "server/node_modules is missing (run npm ci in server/)";
    }
    return "";
}

bool ServerProcess::IsRequired() {
    // Unset, empty and the given off value all count as not set, so CI=false and
    // LUDO_REQUIRE_ROOM_SERVER=0 leave the server optional.
    auto isSet = [](const char* name, const char* offValue) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0' && std::strcmp(value, offValue) != 0;
    };
    return isSet("LUDO_REQUIRE_ROOM_SERVER", "0") || isSet("CI", "false");
}

ServerProcess::~ServerProcess() { Stop(); }

bool ServerProcess::Start(const std::vector<std::pair<std::string, std::string>>& extraEnv) {
    const std::string node = FindNode();
    const std::string serverDir = SourceDir() + "/server";
    int fds[2];
    if (::pipe(fds) != 0) {
        m_error = "pipe failed";
        return false;
    }
    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        // The server's complaints about what the tests send on purpose stay out of the test log.
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0 && std::getenv("LUDO_SERVER_STDERR") == nullptr) ::dup2(quiet, STDERR_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        if (::chdir(serverDir.c_str()) != 0) ::_exit(126);
        ::setenv("HOST", "127.0.0.1", 1);
        ::setenv("PORT", "0", 1);
        // Applied after HOST and PORT, so a test can override those two as well.
        for (const auto& [name, value] : extraEnv) ::setenv(name.c_str(), value.c_str(), 1);
        const std::string script = serverDir + "/src/main.js";
        ::execl(node.c_str(), node.c_str(), script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // Stored before the fork result is checked, so that Reap closes the read end even when there
    // is no child.
    iStdout = fds[0];
    if (m_pid < 0) {
        m_error = "fork failed";
        return false;
    }
    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd pfd{iStdout, POLLIN, 0};
        // The short timeout brings the loop back to its deadline check while the server is silent.
        if (::poll(&pfd, 1, 100) <= 0) continue;
        char chunk[512];
        const ssize_t n = ::read(iStdout, chunk, sizeof chunk);
        // End of file means that nobody holds the write end any more, as when chdir or exec failed
        // in the child; the wait then ends early. It depends on the parent having closed its own
        // copy of that end.
        if (n <= 0) break;
        output.append(chunk, static_cast<size_t>(n));
        // "listening <host>:<port>" on a line of its own.
        const size_t line = output.find("listening ");
        const size_t end = line == std::string::npos ? std::string::npos : output.find('\n', line);
        const size_t colon = end == std::string::npos ? std::string::npos : output.rfind(':', end);
        if (colon != std::string::npos && colon > line) {
            iPort = std::atoi(output.substr(colon + 1, end - colon - 1).c_str());
            // The pipe stays open and unread from here: the server writes next to nothing more.
            ::fcntl(iStdout, F_SETFL, O_NONBLOCK);
            return true;
        }
    }
    m_error = "the server did not start: " + output;
    Kill();
    return false;
}

void ServerProcess::Kill() {
    if (m_pid > 0) ::kill(m_pid, SIGKILL);
    Reap();
}

void ServerProcess::Stop() {
    if (m_pid > 0) ::kill(m_pid, SIGTERM);
    Reap();
}

void ServerProcess::Reap() {
    if (m_pid > 0) {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Zero means the child is still running. After 5 s of that it is killed outright, so a
        // server that ignores SIGTERM cannot hang the tests.
        while (::waitpid(m_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
                break;
            }
            ::usleep(10'000);
        }
        // Makes a later Kill, Stop or destructor call harmless: none of them can signal a pid the
        // system has since given to another process.
        m_pid = -1;
    }
    if (iStdout >= 0) {
        ::close(iStdout);
        iStdout = -1;
    }
}

}  // namespace nettest

/*
 * Relays TCP bytes between loopback listeners and one target, putting a timed queue between each
 * read and the matching write. Accept() joins a client socket and a server socket into a Pair of
 * two directions, ReadInto() stamps what arrives with a release time, and Flush() writes what is
 * due. RunFor() drives these from one poll loop, sleeping no longer than NextRelease() allows, and
 * is where finished or broken pairs are removed. The fault calls change per-listener flags and
 * pairs that the same loop uses, with no locking, so they belong between RunFor() calls on the
 * same thread. Open() has to come first, since it fills the per-listener lists.
 */
#include "NetProxy.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <sstream>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace netproxy {

namespace {

constexpr size_t READ_CHUNK = 16 * 1024;

double Clock() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SetNonBlocking(int fd) {
    int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

}  // namespace

// m_options is declared before m_random, so the seed is read from the options already moved in.
// The same seed gives the same jitter sequence.
NetProxy::NetProxy(Options options) : m_options(std::move(options)), m_random(m_options.iSeed) { m_fStart = Clock(); }

NetProxy::~NetProxy() {
    for (auto& pair : listPairs) Close(*pair);
    for (int fd : listListenFds) close(fd);
}

double NetProxy::Now() const { return Clock() - m_fStart; }

bool NetProxy::Open() {
    for (int i = 0; i < m_options.iListeners; ++i) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // loopback only, whatever the caller asks
        // Port 0 lets the kernel pick a free port; getsockname() below reads the choice back into
        // addr for Ports().
        addr.sin_port = 0;
        if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 64) != 0) {
            // The error text is built before close(), which may change errno. Listeners opened
            // earlier in the loop stay in the list and are closed by the destructor.
            m_error = std::string("cannot listen: ") + std::strerror(errno);
            close(fd);
            return false;
        }
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        SetNonBlocking(fd);
        listListenFds.push_back(fd);
        listPorts.push_back(ntohs(addr.sin_port));
        listStalled.push_back(0);
        listCut.push_back(0);
    }
    return true;
}

// The sum is clamped at zero because jitter may exceed the delay: 80 and 40 give 0.040 to 0.120 s,
// while 10 and 40 would reach -30 ms and give 0 instead.
double NetProxy::HoldSeconds() {
    double fJitter = 0;
    if (m_options.fJitterMs > 0) {
        std::uniform_real_distribution<double> spread(-m_options.fJitterMs, m_options.fJitterMs);
        fJitter = spread(m_random);
    }
    return std::max(0.0, m_options.fDelayMs + fJitter) / 1000.0;
}

void NetProxy::Accept(int iListener) {
    for (;;) {
        int client = accept(listListenFds[static_cast<size_t>(iListener)], nullptr, nullptr);
        if (client < 0) return;
        // A cut listener stays open, so a new client does connect and is then closed at once,
        // before the target is contacted.
        if (listCut[static_cast<size_t>(iListener)]) {
            close(client);
            continue;
        }
        int server = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(m_options.iTargetPort));
        inet_pton(AF_INET, m_options.targetHost.c_str(), &addr.sin_addr);
        // The server socket is still blocking here, so the result is known at once. Made
        // non-blocking earlier, connect() would report EINPROGRESS and be taken for a failure.
        if (connect(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            close(server);
            close(client);
            continue;
        }
        SetNonBlocking(client);
        SetNonBlocking(server);
        auto pair = std::make_unique<Pair>();
        pair->iListener = iListener;
        pair->up.iFrom = client;
        pair->up.iTo = server;
        pair->down.iFrom = server;
        pair->down.iTo = client;
        listPairs.push_back(std::move(pair));
        ++m_stats.iConnections;
    }
}

// Reads until the socket is drained, which the non-blocking mode reports as EAGAIN. End of file
// only marks this direction, so the other one can go on; a real error condemns the whole pair.
void NetProxy::ReadInto(Pair& pair, Direction& dir) {
    char buffer[READ_CHUNK];
    for (;;) {
        ssize_t n = read(dir.iFrom, buffer, sizeof buffer);
        if (n > 0) {
            if (listStalled[static_cast<size_t>(pair.iListener)]) continue;  // swallowed by the dead link
            Chunk chunk;
            chunk.fArrived = Now();
            // In order: a chunk never leaves before the one read before it.
            chunk.fRelease = std::max(chunk.fArrived + HoldSeconds(), dir.fLastRelease);
            // Example: a chunk read at 1.000 s with a hold of 0.120 leaves at 1.120. The next,
            // read at 1.010 with a hold of 0.040, would leave at 1.050 and is moved back to 1.120.
            dir.fLastRelease = chunk.fRelease;
            chunk.bytes.assign(buffer, static_cast<size_t>(n));
            dir.queue.push_back(std::move(chunk));
            ++m_stats.iChunksDelayed;
            continue;
        }
        if (n == 0) dir.isEof = true;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) pair.isDead = true;
        return;
    }
}

void NetProxy::Flush(Pair& pair, Direction& dir) {
    double fNow = Now();
    while (!dir.queue.empty() && dir.queue.front().fRelease <= fNow) {
        Chunk& chunk = dir.queue.front();
        ssize_t n = write(dir.iTo, chunk.bytes.data(), chunk.bytes.size());
        if (n < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) pair.isDead = true;
            return;
        }
        m_stats.iBytesForwarded += static_cast<uint64_t>(n);
        if (static_cast<size_t>(n) < chunk.bytes.size()) {
            // After a partial write the unsent rest stays at the front with its old release time,
            // so the next Flush() continues exactly where this one stopped.
            chunk.bytes.erase(0, static_cast<size_t>(n));
            return;
        }
        m_stats.fMaxHoldMs = std::max(m_stats.fMaxHoldMs, (fNow - chunk.fArrived) * 1000.0);
        dir.queue.pop_front();
    }
    // The half-close is passed on only once the queue is empty; sooner, the delayed bytes could no
    // longer be written.
    if (dir.isEof && dir.queue.empty() && !dir.isShutDown) {
        shutdown(dir.iTo, SHUT_WR);
        dir.isShutDown = true;
    }
}

void NetProxy::Close(Pair& pair) {
    // Both directions share the same two descriptors, so closing those of up is enough. The -1
    // values prevent a second close and mark the pair for the erase_if calls.
    if (pair.up.iFrom >= 0) close(pair.up.iFrom);
    if (pair.up.iTo >= 0) close(pair.up.iTo);
    pair.up.iFrom = pair.up.iTo = pair.down.iFrom = pair.down.iTo = -1;
    pair.isDead = true;
}

// Returns -1 when nothing is queued. Looking at the front chunks suffices, because release times
// never decrease within a direction.
double NetProxy::NextRelease() const {
    double fNext = -1;
    for (const auto& pair : listPairs) {
        for (const Direction* dir : {&pair->up, &pair->down}) {
            if (!dir->queue.empty() && (fNext < 0 || dir->queue.front().fRelease < fNext)) fNext = dir->queue.front().fRelease;
        }
    }
    return fNext;
}

void NetProxy::RunFor(double fSeconds, int iWakeFd) {
    double fEnd = Now() + fSeconds;
    while (Now() < fEnd) {
        // The poll list is rebuilt each round in a fixed order: listeners, two entries per pair,
        // then the wake descriptor. The loops below find their entries by that order.
        std::vector<pollfd> fds;
        for (int fd : listListenFds) fds.push_back({fd, POLLIN, 0});
        struct Ref { Pair* pair; Direction* dir; };
        std::vector<Ref> refs;
        for (auto& pair : listPairs) {
            for (Direction* dir : {&pair->up, &pair->down}) {
                short events = dir->isEof ? 0 : POLLIN;
                fds.push_back({dir->iFrom, events, 0});
                // Raw pointers stay valid when Accept() grows listPairs, since the pairs live on
                // the heap and nothing is erased until the reads are done.
                refs.push_back({pair.get(), dir});
            }
        }
        if (iWakeFd >= 0) fds.push_back({iWakeFd, POLLIN, 0});
        double fWait = fEnd - Now();
        double fNext = NextRelease();
        if (fNext >= 0) fWait = std::min(fWait, fNext - Now());
        // The cast truncates, so one millisecond is added: with 2.4 ms left poll waits 3 ms and
        // wakes after the release time, not just before it.
        int iTimeoutMs = std::max(0, static_cast<int>(fWait * 1000.0) + 1);
        poll(fds.data(), fds.size(), iTimeoutMs);
        for (size_t i = 0; i < listListenFds.size(); ++i) {
            if (fds[i].revents & POLLIN) Accept(static_cast<int>(i));
        }
        for (size_t k = 0; k < refs.size(); ++k) {
            const pollfd& p = fds[listListenFds.size() + k];
            if (p.revents & (POLLIN | POLLHUP | POLLERR)) ReadInto(*refs[k].pair, *refs[k].dir);
        }
        for (auto& pair : listPairs) {
            if (pair->isDead) continue;
            Flush(*pair, pair->up);
            Flush(*pair, pair->down);
            bool isDone = pair->up.isShutDown && pair->down.isShutDown;
            if (pair->isDead || isDone) Close(*pair);
        }
        std::erase_if(listPairs, [](const std::unique_ptr<Pair>& pair) { return pair->up.iFrom < 0; });
        // Pairs that ReadInto() marked dead were skipped by the flush loop, so their queued bytes
        // are dropped and they are closed here.
        for (auto& pair : listPairs) {
            if (pair->isDead) Close(*pair);
        }
        std::erase_if(listPairs, [](const std::unique_ptr<Pair>& pair) { return pair->up.iFrom < 0; });
        if (iWakeFd >= 0 && (fds.back().revents & POLLIN)) return;
    }
}

void NetProxy::Cut(int iListener) {
    if (iListener < 0 || iListener >= static_cast<int>(listCut.size())) return;
    listCut[static_cast<size_t>(iListener)] = 1;
    for (auto& pair : listPairs) {
        if (pair->iListener == iListener) Close(*pair);
    }
    std::erase_if(listPairs, [](const std::unique_ptr<Pair>& pair) { return pair->up.iFrom < 0; });
}

// Drops what is queued now, while ReadInto() discards what arrives later. Restore() does not bring
// any of these bytes back.
void NetProxy::Stall(int iListener) {
    if (iListener < 0 || iListener >= static_cast<int>(listStalled.size())) return;
    listStalled[static_cast<size_t>(iListener)] = 1;
    for (auto& pair : listPairs) {
        if (pair->iListener != iListener) continue;
        pair->up.queue.clear();
        pair->down.queue.clear();
    }
}

void NetProxy::Restore(int iListener) {
    if (iListener < 0 || iListener >= static_cast<int>(listStalled.size())) return;
    listStalled[static_cast<size_t>(iListener)] = 0;
    listCut[static_cast<size_t>(iListener)] = 0;
}

bool NetProxy::Command(const std::string& line) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    if (verb == "delay") {
        double fDelay = 0, fJitter = 0;
        if (!(in >> fDelay >> fJitter) || fDelay < 0 || fJitter < 0) return false;
        // Applies to chunks read from now on; those already queued keep their release time.
        m_options.fDelayMs = fDelay;
        m_options.fJitterMs = fJitter;
        return true;
    }
    int iListener = -1;
    // The index is checked against the ports that Open() filled, so before it every listener
    // command returns false.
    if (!(in >> iListener) || iListener < 0 || iListener >= static_cast<int>(listPorts.size())) return false;
    if (verb == "cut") Cut(iListener);
    else if (verb == "stall") Stall(iListener);
    else if (verb == "restore") Restore(iListener);
    else return false;
    return true;
}

}  // namespace netproxy

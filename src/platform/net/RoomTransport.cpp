/*
 * Runs HTTP requests, WebSocket links and timers as asynchronous operations on one strand of a
 * single io_context, whose thread lives from the RoomTransport constructor to Stop. Each
 * completion handler starts the next step: resolve, connect, then write and read for HTTP, or
 * handshake and a read loop for a WebSocket. Handlers hold a shared_ptr to their object, so it
 * lives while an operation is pending even if the caller keeps no pointer. Errors funnel into
 * Finish or Fail, which report to the caller once. The objects have no locks, so other threads
 * must reach them through Post.
 */
#include "platform/net/RoomTransport.h"

#include <deque>
#include <optional>
#include <thread>
#include <utility>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

namespace platform::net {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Strand = asio::strand<asio::io_context::executor_type>;

// [SECTION] HTTP

class HttpExchange : public std::enable_shared_from_this<HttpExchange> {
public:
    HttpExchange(Strand strand, RoomTransport::HttpRequest request, std::function<void(RoomTransport::HttpResponse)> done)
        : m_resolver(strand), m_stream(strand), m_deadline(strand), m_request(std::move(request)), _done(std::move(done)) {}

    // The deadline covers the whole exchange, lookup included. It does not report by itself: it
    // cancels the pending step, whose handler then reaches Finish with an error. The object must
    // already be owned by a shared_ptr, or shared_from_this throws.
    void Start() {
        auto self = shared_from_this();
        m_deadline.expires_after(m_request.timeout);
        m_deadline.async_wait([self](beast::error_code ec) {
            if (ec) return;
            // Set before the cancels so that Finish names the time limit and not the bare
            // cancellation error.
            self->isTimedOut = true;
            self->m_resolver.cancel();
            self->m_stream.cancel();
        });
        m_resolver.async_resolve(m_request.host, std::to_string(m_request.iPort),
                                 [self](beast::error_code ec, tcp::resolver::results_type results) {
                                     if (ec) return self->Finish(ec);
                                     self->Connect(results);
                                 });
    }

private:
    void Connect(const tcp::resolver::results_type& results) {
        auto self = shared_from_this();
        // A second limit, counted from the end of the lookup and covering connect, write and read.
        // With a timeout of 5000 ms and a lookup of 1200 ms it falls 6200 ms after Start, so
        // m_deadline normally strikes first.
        m_stream.expires_after(m_request.timeout);
        m_stream.async_connect(results, [self](beast::error_code ec, const tcp::endpoint&) {
            if (ec) return self->Finish(ec);
            self->Write();
        });
    }

    void Write() {
        // The comparison is exact: a method other than "POST" goes out as GET, and its body is not
        // sent.
        m_message.method(m_request.method == "POST" ? http::verb::post : http::verb::get);
        m_message.target(m_request.target);
        m_message.version(11);
        m_message.set(http::field::host, m_request.host + ":" + std::to_string(m_request.iPort));
        m_message.set(http::field::user_agent, "ludo-parvel");
        m_message.keep_alive(false);
        if (m_message.method() == http::verb::post) {
            m_message.set(http::field::content_type, "application/json");
            m_message.body() = m_request.body;
        }
        // Derives Content-Length from the body, so it has to come after the body is set.
        m_message.prepare_payload();
        auto self = shared_from_this();
        http::async_write(m_stream, m_message, [self](beast::error_code ec, size_t) {
            if (ec) return self->Finish(ec);
            self->Read();
        });
    }

    void Read() {
        m_parser.emplace();
        // A longer body ends the read with an error, and the caller gets isOk false.
        m_parser->body_limit(64 * 1024);  // our answers are a few hundred bytes
        auto self = shared_from_this();
        http::async_read(m_stream, m_buffer, *m_parser, [self](beast::error_code ec, size_t) { self->Finish(ec); });
    }

    // Success can come only from Read, so m_parser is filled whenever ec is clear. Any status
    // counts as an answer: a 404 gives isOk true and iStatus 404.
    void Finish(beast::error_code ec) {
        if (!_done) return;
        // Otherwise the timer's handler would keep this object alive until the timeout.
        m_deadline.cancel();
        RoomTransport::HttpResponse response;
        if (!ec) {
            response.isOk = true;
            response.iStatus = static_cast<int>(m_parser->get().result_int());
            response.body = std::move(m_parser->get().body());
        } else {
            response.error = isTimedOut ? "no answer within " + std::to_string(m_request.timeout.count()) + " ms"
                                        : ec.message();
        }
        // The server may have closed already, or the connect may have failed, so an error from the
        // shutdown tells nothing new.
        beast::error_code ignored;
        m_stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        m_stream.close();
        // Empties _done before running it, so a later Finish returns at its first check.
        std::exchange(_done, nullptr)(std::move(response));
    }

    tcp::resolver m_resolver;
    beast::tcp_stream m_stream;
    asio::steady_timer m_deadline;
    RoomTransport::HttpRequest m_request;
    // The message, parser and buffer are members because Beast works on them by reference until
    // the operation completes.
    http::request<http::string_body> m_message;
    std::optional<http::response_parser<http::string_body>> m_parser;
    beast::flat_buffer m_buffer;
    bool isTimedOut = false;
    std::function<void(RoomTransport::HttpResponse)> _done;
};

// [SECTION] WebSocket

class WebSocketLink : public RoomTransport::Socket, public std::enable_shared_from_this<WebSocketLink> {
public:
    WebSocketLink(Strand strand, RoomTransport::SocketHandlers handlers, RoomTransport::SocketOptions options)
        : m_resolver(strand), m_ws(strand), m_graceTimer(strand), m_handlers(std::move(handlers)), m_options(options) {}

    void Start(const std::string& host, int port, const std::string& target) {
        m_hostHeader = host + ":" + std::to_string(port);
        m_target = target;
        auto self = shared_from_this();
        // The limit counts from here, so a slow lookup eats into the time left for the connect.
        beast::get_lowest_layer(m_ws).expires_after(m_options.openTimeout);
        m_resolver.async_resolve(host, std::to_string(port),
                                 [self](beast::error_code ec, tcp::resolver::results_type results) {
                                     if (ec) return self->Fail(ec);
                                     self->Connect(results);
                                 });
    }

    // While the link is opening the bytes only queue up, and the handshake handler starts the
    // first write. After the close they are dropped silently.
    void Send(std::vector<uint8_t> bytes) override {
        if (isClosed) return;
        listOutbox.push_back(std::move(bytes));
        if (isOpen && !isWriting) WriteNext();
    }

    // Sends nothing to the server. If the server closes first, the pending read reports it and
    // Fail cancels this timer; a second call restarts the grace time.
    void CloseAfter(std::chrono::milliseconds grace) override {
        if (isClosed) return;
        auto self = shared_from_this();
        m_graceTimer.expires_after(grace);
        m_graceTimer.async_wait([self](beast::error_code ec) {
            if (!ec) self->Abort();
        });
    }

    // onClosed runs inside this call, before Abort returns, with code 0.
    void Abort() override { Fail(asio::error::operation_aborted); }

private:
    void Connect(const tcp::resolver::results_type& results) {
        auto self = shared_from_this();
        beast::get_lowest_layer(m_ws).async_connect(results, [self](beast::error_code ec, const tcp::endpoint&) {
            if (ec) return self->Fail(ec);
            self->Handshake();
        });
    }

    void Handshake() {
        // From here Beast's own timeouts take over: the handshake limit, then the idle limit with
        // keep-alive pings.
        beast::get_lowest_layer(m_ws).expires_never();
        websocket::stream_base::timeout timeouts{};
        // The handshake gets the full openTimeout again: with 5000 ms, up to 5 s may go to the
        // connect and another 5 s to the handshake.
        timeouts.handshake_timeout = m_options.openTimeout;
        timeouts.idle_timeout = m_options.idleTimeout;
        timeouts.keep_alive_pings = true;
        m_ws.set_option(timeouts);
        m_ws.binary(true);
        m_ws.read_message_max(m_options.iMaxMessageBytes);
        // Must be set before async_handshake, because the decorator edits the upgrade request.
        m_ws.set_option(websocket::stream_base::decorator(
            [](websocket::request_type& request) { request.set(http::field::user_agent, "ludo-parvel"); }));
        auto self = shared_from_this();
        m_ws.async_handshake(m_hostHeader, m_target, [self](beast::error_code ec) {
            if (ec) return self->Fail(ec);
            self->isOpen = true;
            self->ReadNext();
            // Sends what was queued during opening; WriteNext then chains through the rest.
            if (!self->listOutbox.empty() && !self->isWriting) self->WriteNext();
        });
    }

    // A read is always pending while the socket is open: Beast answers the server's pings
    // only from inside a read.
    void ReadNext() {
        auto self = shared_from_this();
        m_ws.async_read(m_readBuffer, [self](beast::error_code ec, size_t) {
            if (ec) return self->Fail(ec);
            const auto data = self->m_readBuffer.cdata();
            const uint8_t* begin = static_cast<const uint8_t*>(data.data());
            std::vector<uint8_t> frame(begin, begin + data.size());
            // async_read appends to the buffer. Without this, a 10-byte frame followed by a 4-byte
            // one would deliver 14 bytes the second time.
            self->m_readBuffer.consume(self->m_readBuffer.size());
            if (self->m_handlers.onMessage) self->m_handlers.onMessage(std::move(frame));
            if (!self->isClosed) self->ReadNext();
        });
    }

    // Beast allows one pending write per stream, which isWriting enforces. The write reads
    // straight from the front element; Send can append meanwhile because push_back on a deque
    // leaves references to its elements valid.
    void WriteNext() {
        isWriting = true;
        auto self = shared_from_this();
        m_ws.async_write(asio::buffer(listOutbox.front()), [self](beast::error_code ec, size_t) {
            self->isWriting = false;
            if (ec) return self->Fail(ec);
            self->listOutbox.pop_front();
            if (!self->listOutbox.empty() && !self->isClosed) self->WriteNext();
        });
    }

    // The first cause wins. Closing the socket makes pending operations fail too, and their
    // handlers come back here and return at the isClosed check.
    void Fail(beast::error_code ec) {
        if (isClosed) return;
        isClosed = true;
        int code = 0;
        std::string reason = ec.message();
        if (ec == websocket::error::closed) {
            // The code comes from the server's close frame: 1001 gives the reason "closed by the
            // server (1001)". The other branches leave it 0.
            code = static_cast<int>(m_ws.reason().code);
            reason = "closed by the server (" + std::to_string(code) + ")";
        } else if (ec == beast::error::timeout) {
            reason = "no answer from the room server";
        } else if (ec == asio::error::operation_aborted) {
            reason = "closed by the client";
        }
        m_graceTimer.cancel();
        m_resolver.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(m_ws).socket().close(ignored);
        listOutbox.clear();
        // The handlers are taken out and cleared before the call, so whatever they captured,
        // perhaps this link itself, is released once onClosed returns.
        auto onClosed = std::move(m_handlers.onClosed);
        m_handlers = {};
        if (onClosed) onClosed(code, reason);
    }

    tcp::resolver m_resolver;
    websocket::stream<beast::tcp_stream> m_ws;
    asio::steady_timer m_graceTimer;
    beast::flat_buffer m_readBuffer;
    std::deque<std::vector<uint8_t>> listOutbox;
    RoomTransport::SocketHandlers m_handlers;
    RoomTransport::SocketOptions m_options;
    std::string m_hostHeader;
    std::string m_target;
    bool isOpen = false;
    bool isWriting = false;
    bool isClosed = false;
};

// [SECTION] Timers

class StrandTimer : public RoomTransport::Timer {
public:
    StrandTimer(Strand strand, std::function<void()> fire) : m_timer(strand), _fire(std::move(fire)) {}
    void Cancel() override {
        // Cancelling the timer cannot recall a wait that has already expired and whose handler is
        // queued. That handler sees no error, so the empty _fire is what stops it.
        _fire = nullptr;
        m_timer.cancel();
    }
    asio::steady_timer m_timer;
    std::function<void()> _fire;
};

}  // namespace

struct RoomTransport::Impl {
    // Declared first and so destroyed last: the strand and the work guard refer to it.
    asio::io_context ioc{1};
    Strand strand{asio::make_strand(ioc)};
    // Keeps run() from returning while no operation is pending.
    asio::executor_work_guard<asio::io_context::executor_type> work{ioc.get_executor()};
    std::thread thread;
    // Kept apart from the thread because join() clears the thread's own id.
    std::thread::id threadId;
};

RoomTransport::RoomTransport() : m_impl(std::make_unique<Impl>()) {
    m_impl->thread = std::thread([impl = m_impl.get()] { impl->ioc.run(); });
    m_impl->threadId = m_impl->thread.get_id();
}

RoomTransport::~RoomTransport() { Stop(); }

// A second call does nothing, so the destructor may follow an explicit Stop. Call it from another
// thread, since a thread cannot join itself.
void RoomTransport::Stop() {
    if (!m_impl->thread.joinable()) return;
    m_impl->work.reset();
    // Makes run() return after the handler now running. Queued work is not run, and requests in
    // flight get no answer.
    m_impl->ioc.stop();
    m_impl->thread.join();
}

// Queues even when called on the network thread, so the work starts after the current handler has
// returned.
void RoomTransport::Post(std::function<void()> work) { asio::post(m_impl->strand, std::move(work)); }

bool RoomTransport::IsNetworkThread() const { return std::this_thread::get_id() == m_impl->threadId; }

void RoomTransport::Http(HttpRequest request, std::function<void(HttpResponse)> done) {
    std::make_shared<HttpExchange>(m_impl->strand, std::move(request), std::move(done))->Start();
}

// Called on the network thread, this returns before any handler can run, so the caller has the
// link in hand by the first callback.
std::shared_ptr<RoomTransport::Socket> RoomTransport::OpenSocket(const std::string& host, int port,
                                                                 const std::string& target, SocketHandlers handlers,
                                                                 SocketOptions options) {
    auto link = std::make_shared<WebSocketLink>(m_impl->strand, std::move(handlers), options);
    link->Start(host, port, target);
    return link;
}

std::shared_ptr<RoomTransport::Timer> RoomTransport::After(std::chrono::milliseconds delay, std::function<void()> fire) {
    auto timer = std::make_shared<StrandTimer>(m_impl->strand, std::move(fire));
    timer->m_timer.expires_after(delay);
    // The handler owns the timer: dropping the returned pointer does not cancel it.
    timer->m_timer.async_wait([timer](beast::error_code ec) {
        if (ec || !timer->_fire) return;
        // The function is moved out first, so it can call Cancel on its own timer without
        // destroying itself while running.
        std::exchange(timer->_fire, nullptr)();
    });
    return timer;
}

}  // namespace platform::net

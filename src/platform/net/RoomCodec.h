// The bytes of the room protocol: client messages out, server frames in (the join handshake,
// join errors and room messages). Everything read is checked; a frame that does not decode is
// reported as Bad, never thrown. msgpack stays inside RoomCodec.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/IMultiplayerService.h"
#include "platform/net/RoomMessages.h"

namespace platform::net {

using Bytes = std::vector<uint8_t>;

class RoomCodec {
public:
    static constexpr uint8_t JOIN_ROOM = 0x0a;
    static constexpr uint8_t ERROR = 0x0b;
    static constexpr uint8_t LEAVE_ROOM = 0x0c;
    static constexpr uint8_t ROOM_DATA = 0x0d;
    // The server refuses client messages above this size (the whole frame).
    static constexpr size_t MAX_CLIENT_MESSAGE_BYTES = 1024;

    // [SECTION] Client to server
    static Bytes JoinAnswer() { return {JOIN_ROOM}; }
    static Bytes Leave() { return {LEAVE_ROOM}; }
    static Bytes Properties(const core::PropertyMap& properties);
    static Bytes Instantiate(const std::string& templateName, const core::NetArgs& data);
    static Bytes Destroy(int viewId);
    static Bytes Rpc(int viewId, const std::string& method, core::RpcTarget target, core::RpcBuffering buffering,
                     const core::NetArgs& args);
    static Bytes Master(int actor);
    static Bytes Flags(std::optional<bool> isVisible, std::optional<bool> isOpen);
    static Bytes Ping(double sentMs);
    static Bytes Online();
    // The join options of an HTTP matchmaking request, as JSON text.
    static std::string JoinOptionsJson(const std::string& gameVersion, const core::PropertyMap& properties,
                                       const std::string* roomName, const core::RoomOptions* options);

    // [SECTION] Server to client
    struct Handshake {};
    struct JoinError { int iCode = 0; std::string message; };
    struct Bad { std::string why; };
    using Frame = std::variant<Bad, Handshake, JoinError, ServerMessage>;
    static Frame DecodeFrame(const uint8_t* data, size_t size);

    // The answer of POST /matchmake/...: a seat, or the server's refusal.
    struct Seat { std::string roomId; std::string processId; std::string publicAddress; std::string sessionId; };
    struct Refusal { int iCode = 0; std::string message; };
    using MatchmakeAnswer = std::variant<Seat, Refusal>;
    static MatchmakeAnswer DecodeMatchmake(int httpStatus, std::string_view body);
    // GET /status: players online, or nullopt when the answer is not the server's.
    static std::optional<int> DecodeStatus(int httpStatus, std::string_view body);
};

}  // namespace platform::net

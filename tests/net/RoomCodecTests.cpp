// The bytes of the room protocol: what we write, and what we make of anything we are sent.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

#include "platform/net/RoomCodec.h"

namespace {

using platform::net::Bytes;
using platform::net::RoomCodec;

// Takes ints so that bytes above 0x7f and computed values can be listed without a narrowing error.
// The cast keeps the low eight bits, so 0xff stays one byte 0xff.
Bytes Of(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

void Append(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// "welcome" as the server writes it (map16 headers).
Bytes WelcomeFrame() {
    // 0xa7 is a msgpack string header that holds its own length: 0xa0 plus 7 for "welcome". The
    // other short strings here follow the same pattern, so renaming one means changing the byte
    // before it.
    Bytes b = Of({0x0d, 0xa7});
    Append(b, "welcome");
    // 0xde 0x00 0x05 opens a map of five entries: me, master, room, players and objects. The count
    // has to match what is appended below, or the frame no longer parses as one complete payload.
    b.insert(b.end(), {0xde, 0x00, 0x05, 0xa2, 'm', 'e', 0x02, 0xa6});
    Append(b, "master");
    b.push_back(0x01);
    b.insert(b.end(), {0xa4, 'r', 'o', 'o', 'm', 0xde, 0x00, 0x04, 0xa4});
    Append(b, "name");
    b.push_back(0xa5);
    Append(b, "12345");
    b.insert(b.end(), {0xa3, 'm', 'a', 'x', 0x04, 0xa3, 'v', 'i', 's', 0xc2, 0xa4, 'o', 'p', 'e', 'n', 0xc3});
    b.push_back(0xa7);
    Append(b, "players");
    // 0x92 announces two players, each a map of the actor number "a" and the properties "p". The
    // second one is actor 2, the same number as "me" above.
    b.insert(b.end(), {0x92, 0x82, 0xa1, 'a', 0x01, 0xa1, 'p', 0x81, 0xa4, 'n', 'a', 'm', 'e', 0xa3, 'A', 'n', 'n',
                       0x82, 0xa1, 'a', 0x02, 0xa1, 'p', 0x81, 0xaa});
    Append(b, "coinValues");
    b.insert(b.end(), {0xcd, 0x00, 0x8c});  // 140, big-endian as msgpack has it
    b.push_back(0xa7);
    Append(b, "objects");
    // One object with four keys. Its view id 0xcd 0x03 0xe9 is 3 * 256 + 233 = 1001, and 0x90 at
    // the end is an empty array for "d".
    b.insert(b.end(), {0x91, 0x84, 0xa1, 'v', 0xcd, 0x03, 0xe9, 0xa1, 'o', 0x01, 0xa1, 't', 0xac});
    Append(b, "OnLinePlayer");
    b.insert(b.end(), {0xa1, 'd', 0x90});
    return b;
}

TEST(RoomCodecTests, ReadsTheServersWelcome) {
    const Bytes frame = WelcomeFrame();
    auto decoded = RoomCodec::DecodeFrame(frame.data(), frame.size());
    auto* message = std::get_if<platform::net::ServerMessage>(&decoded);
    // The reason is streamed only when the assertion fails, so std::get for Bad is not evaluated
    // on a good decode.
    ASSERT_NE(message, nullptr) << std::get<RoomCodec::Bad>(decoded).why;
    const auto& welcome = std::get<platform::net::WelcomeMessage>(*message);
    EXPECT_EQ(welcome.iMe, 2);
    EXPECT_EQ(welcome.room.name, "12345");
    EXPECT_EQ(welcome.room.iMaxPlayers, 4);
    EXPECT_FALSE(welcome.room.isVisible);
    EXPECT_TRUE(welcome.room.isOpen);
    ASSERT_EQ(welcome.room.listPlayers.size(), 2u);
    EXPECT_EQ(core::NetValueAsInt(welcome.room.listPlayers[1].dicProperties.at("coinValues")), 140);
    ASSERT_EQ(welcome.listObjects.size(), 1u);
    EXPECT_EQ(welcome.listObjects[0].iViewId, 1001);
    EXPECT_EQ(welcome.listObjects[0].templateName, "OnLinePlayer");
}

// What a decoded message promises whoever reads it; empty when every promise holds.
std::string BrokenPromises(const platform::net::ServerMessage& message) {
    using namespace platform::net;
    if (const auto* welcome = std::get_if<WelcomeMessage>(&message)) {
        const auto& players = welcome->room.listPlayers;
        // The reader can look itself up by iMe without a null check only if this holds, so a
        // damaged "me" that matches no listed player has to be refused by the decoder.
        if (welcome->room.FindPlayer(welcome->iMe) == nullptr) return "welcome without me among the players";
        for (size_t i = 0; i < players.size(); ++i) {
            if (players[i].iActorNumber < 1) return "welcome with actor " + std::to_string(players[i].iActorNumber);
            // Only a descending pair counts as broken: actors 1, 2 pass and 2, 1 are reported,
            // while two equal numbers are let through.
            if (i > 0 && players[i - 1].iActorNumber > players[i].iActorNumber) return "welcome players out of order";
        }
        // Starting at 1 compares each object with the one before it, and the loop does not run for
        // an empty or single-entry list.
        for (size_t i = 1; i < welcome->listObjects.size(); ++i) {
            if (welcome->listObjects[i - 1].iViewId > welcome->listObjects[i].iViewId) return "welcome objects out of order";
        }
    }
    if (const auto* joined = std::get_if<PlayerJoinedMessage>(&message); joined && joined->player.iActorNumber < 1) {
        return "joined with actor " + std::to_string(joined->player.iActorNumber);
    }
    return {};
}

TEST(RoomCodecTests, EveryCutOfAGoodFrameAndRandomBytesAreRefusedWithoutHarm) {
    const Bytes frame = WelcomeFrame();
    // Stops one short of the full size, so the intact frame is left out and every proper prefix is
    // tried, including the empty one at length 0.
    for (size_t length = 0; length < frame.size(); ++length) {
        SCOPED_TRACE(length);
        auto decoded = RoomCodec::DecodeFrame(frame.data(), length);
        ASSERT_TRUE(std::holds_alternative<RoomCodec::Bad>(decoded));
        EXPECT_NE(std::get<RoomCodec::Bad>(decoded).why, "");
    }
    // The fixed seed makes each run produce the same frames, so the round number printed by a
    // failure is enough to reproduce it.
    std::mt19937 rng(7);
    int iRefused = 0;
    for (int round = 0; round < 20000; ++round) {
        Bytes noise = frame;
        // Flip a few bytes of a good frame, or make it up from scratch.
        if (round % 2 == 0) {
            // Up to three bytes change: positions may repeat, a new value may equal the old one,
            // and a hit on the first byte is undone below.
            for (int k = 0; k < 3; ++k) noise[rng() % noise.size()] = static_cast<uint8_t>(rng());
        } else {
            // The length is 1 to 64, never 0, because the first byte is written unconditionally
            // after this branch.
            noise.resize(1 + rng() % 64);
            for (uint8_t& byte : noise) byte = static_cast<uint8_t>(rng());
        }
        // Puts the room-message code back after the damage. With another first byte, such as 0x0b,
        // the frame could decode as a JoinError, which the checks below would count as a failure.
        noise[0] = 0x0d;
        auto decoded = RoomCodec::DecodeFrame(noise.data(), noise.size());
        // A room frame is a room message or refused with a reason; what decodes keeps its promises.
        if (const auto* bad = std::get_if<RoomCodec::Bad>(&decoded)) {
            ++iRefused;
            ASSERT_NE(bad->why, "") << round;
        } else {
            const auto* message = std::get_if<platform::net::ServerMessage>(&decoded);
            ASSERT_NE(message, nullptr) << round;
            ASSERT_EQ(BrokenPromises(*message), "") << round;
        }
    }
    // Most damage is refused, and some (a flipped letter of a name) is still a message.
    EXPECT_GT(iRefused, 10000);
    // Together the two limits show that both outcomes occur. The 10,000 made-up frames alone
    // cannot push the count above 10,000, so some flipped frames must be refused too, and at least
    // one frame must decode.
    EXPECT_LT(iRefused, 20000);
}

// [SECTION] Bounds of what is read

// A room message of a type with a payload written by hand.
Bytes Message(std::string_view type, const Bytes& payload) {
    // The type must be at most 31 bytes, as the length sits in the low five bits: "rpc" gives
    // 0xa3, but a 32-byte name would give 0xa0, a length of zero.
    Bytes b = Of({0x0d, 0xa0 | static_cast<int>(type.size())});
    Append(b, type);
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// msgpack headers: a key as a fixstr, and 16-bit array, map and string lengths (big-endian).
Bytes Key(std::string_view key) { return Concat({Of({0xa0 | static_cast<int>(key.size())}), Bytes(key.begin(), key.end())}); }
// Splits n into high and low byte, so 1025 becomes 0x04 0x01. It holds for n up to 65535; beyond
// that the upper bits are dropped.
Bytes Header16(int head, size_t n) { return Of({head, static_cast<int>(n >> 8), static_cast<int>(n & 0xff)}); }

// Folds a refusal and a JoinError into nullopt, for tests that care only whether a room message
// came out. Tests that check the reason call DecodeFrame themselves.
std::optional<platform::net::ServerMessage> Decoded(const Bytes& frame) {
    auto decoded = RoomCodec::DecodeFrame(frame.data(), frame.size());
    if (auto* message = std::get_if<platform::net::ServerMessage>(&decoded)) return *message;
    return std::nullopt;
}

const Bytes INT_MAX_BYTES = Of({0xce, 0x7f, 0xff, 0xff, 0xff});
const Bytes ABOVE_INT_MAX = Of({0xce, 0x80, 0x00, 0x00, 0x00});
const Bytes UINT32_MAX_BYTES = Of({0xce, 0xff, 0xff, 0xff, 0xff});
// A signed 64-bit value of -2147483649, one below the smallest int. Cut to 32 bits it would turn
// into 2147483647, a plausible actor number.
const Bytes BELOW_INT_MIN = Of({0xd3, 0xff, 0xff, 0xff, 0xff, 0x7f, 0xff, 0xff, 0xff});

TEST(RoomCodecTests, NumbersOutsideAnIntAreRefusedNotWrapped) {
    // An empty iActor means the frame must be refused.
    struct Row { const char* what; Bytes actor; std::optional<int> iActor; };
    const Row rows[] = {
        {"INT_MAX", INT_MAX_BYTES, 2147483647},
        {"INT_MAX + 1", ABOVE_INT_MAX, std::nullopt},
        {"0xFFFFFFFF", UINT32_MAX_BYTES, std::nullopt},
        {"below INT_MIN", BELOW_INT_MIN, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto left = Decoded(Message("left", Concat({Of({0x82}), Key("a"), row.actor, Key("master"), Of({0x01})})));
        auto master = Decoded(Message("master", Concat({Of({0x81}), Key("a"), row.actor})));
        // Must be an ASSERT: the lines below dereference both optionals, and they are filled only
        // if this agreement with the row holds.
        ASSERT_EQ(left.has_value(), row.iActor.has_value());
        ASSERT_EQ(master.has_value(), row.iActor.has_value());
        if (row.iActor) {
            EXPECT_EQ(std::get<platform::net::PlayerLeftMessage>(*left).iActor, *row.iActor);
            EXPECT_EQ(std::get<platform::net::MasterMessage>(*master).iActor, *row.iActor);
        }
    }
    // A call's argument too large for an int travels on as a number, never as a wrapped int.
    auto rpc = Decoded(Message("rpc", Concat({Of({0x84}), Key("s"), Of({0x01}), Key("v"), Of({0x01}), Key("m"),
                                               Key("x"), Key("a"), Of({0x91}), UINT32_MAX_BYTES})));
    ASSERT_TRUE(rpc.has_value());
    const core::NetValue& value = std::get<platform::net::RpcMessage>(*rpc).call.listArgs.at(0);
    ASSERT_TRUE(std::holds_alternative<float>(value));
    // A float cannot hold 4294967295 exactly. Both sides round to 4294967296, so the comparison
    // still holds.
    EXPECT_FLOAT_EQ(std::get<float>(value), 4294967295.0f);
}

TEST(RoomCodecTests, PlayersAreActorsFromOneAndPayloadsEndTheFrame) {
    auto joined = [](int actorByte) {
        return Message("joined", Concat({Of({0x82}), Key("a"), Of({actorByte}), Key("p"), Of({0x80})}));
    };
    // Comes first to show that the hand-written frame is well formed, so the refusals that follow
    // can only be due to the actor byte.
    ASSERT_TRUE(Decoded(joined(0x01)).has_value());
    EXPECT_FALSE(Decoded(joined(0x00)).has_value()) << "actor 0 is nobody";
    EXPECT_FALSE(Decoded(joined(0xff)).has_value()) << "actor -1";
    Bytes welcome = WelcomeFrame();
    const Bytes firstPlayer = Of({0x82, 0xa1, 'a', 0x01});
    auto at = std::search(welcome.begin(), welcome.end(), firstPlayer.begin(), firstPlayer.end());
    ASSERT_NE(at, welcome.end());
    // Offset 3 of the match is the actor number, after the map header and the two-byte key. Actor
    // 2, named by "me", stays listed, so the frame is not refused for a missing player.
    at[3] = 0x00;
    EXPECT_FALSE(Decoded(welcome).has_value()) << "a welcome listing actor 0";

    const Bytes pong = Message("pong", Concat({Of({0x81}), Key("t"), Of({0x07})}));
    ASSERT_TRUE(Decoded(pong).has_value());
    // Each of these bytes is a complete msgpack value (7, nil and 0), so even well-formed data
    // after the payload must be refused.
    for (int extra : {0x07, 0xc0, 0x00}) {
        SCOPED_TRACE(extra);
        EXPECT_FALSE(Decoded(Concat({pong, Of({extra})})).has_value()) << "a byte after the payload";
    }
}

TEST(RoomCodecTests, SizeAndNestingBoundsHoldAtTheBoundAndRefuseOnePast) {
    // A call from actor 1 on view 1 with the given method and argument list.
    auto rpc = [](const Bytes& method, const Bytes& args) {
        // The method and args come in already encoded, header included, so a row can choose the
        // length form it needs.
        return Message("rpc", Concat({Of({0x84}), Key("s"), Of({0x01}), Key("v"), Of({0x01}), Key("m"), method,
                                      Key("a"), args}));
    };
    // The parentheses matter: they ask for n bytes of 0x01, each one an argument, where braces
    // would make a list of two bytes.
    auto args = [](size_t n) { return Concat({Header16(0xdc, n), Bytes(n, 0x01)}); };
    auto method = [](size_t n) { return Concat({Header16(0xda, n), Bytes(n, 'm')}); };
    auto props = [](size_t n) {
        Bytes map = Header16(0xde, n);
        for (size_t i = 0; i < n; ++i) {
            // Numbered keys keep the entries distinct, so the map really holds n properties and
            // repeated keys cannot blur the count.
            const std::string key = "k" + std::to_string(i);
            map = Concat({map, Key(key), Of({0x01})});
        }
        return Message("props", Concat({Of({0x82}), Key("a"), Of({0x01}), Key("p"), map}));
    };
    struct Row { const char* what; Bytes atBound; Bytes pastBound; };
    const Row rows[] = {
        {"1024 arguments", rpc(Key("x"), args(1024)), rpc(Key("x"), args(1025))},
        {"a 4096-byte string", rpc(method(4096), args(0)), rpc(method(4097), args(0))},
        {"1024 properties", props(1024), props(1025)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(Decoded(row.atBound).has_value());
        EXPECT_FALSE(Decoded(row.pastBound).has_value());
    }
    auto rpcArgs = Decoded(rpc(Key("x"), args(1024)));
    ASSERT_TRUE(rpcArgs.has_value());
    EXPECT_EQ(std::get<platform::net::RpcMessage>(*rpcArgs).call.listArgs.size(), 1024u);

    // Eight levels of containers are read (and refused as no message of ours); a ninth is refused
    // by the decoder before anything is built, as is a nest 100,000 deep.
    auto nest = [](int iArrays) {
        // Each 0x91 is an array holding the next one, with 1 at the centre. The outer map adds a
        // level, so nest(7) is eight deep and nest(8) nine.
        Bytes payload = Concat({Of({0x81}), Key("a"), Bytes(static_cast<size_t>(iArrays), 0x91), Of({0x01})});
        return Message("rpc", payload);
    };
    auto why = [](const Bytes& frame) {
        auto decoded = RoomCodec::DecodeFrame(frame.data(), frame.size());
        return std::holds_alternative<RoomCodec::Bad>(decoded) ? std::get<RoomCodec::Bad>(decoded).why : "decoded";
    };
    EXPECT_EQ(why(nest(7)), "unexpected payload for \"rpc\"") << "eight levels: the map and seven arrays";
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the reason open.
    EXPECT_EQ(why(nest(8)).rfind("undecodable payload", 0), 0u) << why(nest(8));
    EXPECT_EQ(why(nest(100000)).rfind("undecodable payload", 0), 0u);
}

TEST(RoomCodecTests, HeaderNumbersAndLengthsAreLittleEndian) {
    // The code 0x2c 0x01 reads as 0x012c = 300 low byte first; the other order would give 11265.
    // This applies to the frame header only, as the payload numbers elsewhere in these tests are
    // big-endian.
    Bytes error = Of({0x0b, 0xcd, 0x2c, 0x01, 0xd9, 0x03});
    Append(error, "bad");
    auto decoded = RoomCodec::DecodeFrame(error.data(), error.size());
    auto* join = std::get_if<RoomCodec::JoinError>(&decoded);
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->iCode, 300);
    EXPECT_EQ(join->message, "bad");

    // The length 0x04 0x00 is 4 when read low byte first. Read the other way it would be 1024, far
    // past the end of the frame.
    Bytes pong = Of({0x0d, 0xda, 0x04, 0x00});
    Append(pong, "pong");
    pong.insert(pong.end(), {0x81, 0xa1, 't', 0x07});
    // Reusing decoded replaces the JoinError that join points into, so join must not be read after
    // this line.
    decoded = RoomCodec::DecodeFrame(pong.data(), pong.size());
    ASSERT_TRUE(std::holds_alternative<platform::net::ServerMessage>(decoded));
}

TEST(RoomCodecTests, WritesClientMessagesAsTheServerReadsThem) {
    Bytes master = Of({0x0d, 0xa6});
    Append(master, "master");
    master.insert(master.end(), {0x81, 0xa1, 'a', 0x03});
    EXPECT_EQ(RoomCodec::Master(3), master);

    Bytes rpc = Of({0x0d, 0xa3});
    Append(rpc, "rpc");
    // The comparison is byte for byte, so it fixes the key order v, m, a, t, b and the shortest
    // integer forms: 1001 takes two bytes after 0xcd, and 140 one byte after 0xcc.
    rpc.insert(rpc.end(), {0x85, 0xa1, 'v', 0xcd, 0x03, 0xe9, 0xa1, 'm', 0xa9});
    Append(rpc, "IncBetRPC");
    rpc.insert(rpc.end(), {0xa1, 'a', 0x91, 0xcc, 0x8c, 0xa1, 't', 0x00, 0xa1, 'b', 0xc3});
    EXPECT_EQ(RoomCodec::Rpc(1001, "IncBetRPC", core::RpcTarget::All, core::RpcBuffering::Buffered, {core::NetValue(140)}),
              rpc);
}

TEST(RoomCodecTests, MatchmakingAnswers) {
    auto seat = RoomCodec::DecodeMatchmake(
        200, R"({"room":{"roomId":"12345","processId":"p1","publicAddress":"10.0.0.2:2567"},"sessionId":"s1"})");
    ASSERT_TRUE(std::holds_alternative<RoomCodec::Seat>(seat));
    EXPECT_EQ(std::get<RoomCodec::Seat>(seat).publicAddress, "10.0.0.2:2567");

    struct Row { int iStatus; std::string body; int iCode; std::string message; };
    // A refusal can arrive with status 200, so the body decides. A code or error of the wrong type
    // falls back to 0 or a stock message, and the empty 503 answer uses the status as its code.
    const std::vector<Row> rows = {
        {200, R"({"code":4211,"error":"No match found"})", 4211, "No match found"},
        {200, R"({"error":"not json"})", 0, "not json"},
        {200, R"({"code":"x","error":5})", 0, "The room server refused the request"},
        {503, "", 503, "The room server is shutting down"},
        {200, "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]", 0,
         "Unreadable answer from the room server"},
        {200, R"({"room":{"roomId":7},"sessionId":"s"})", 0, "Unreadable answer from the room server"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.body);
        auto answer = RoomCodec::DecodeMatchmake(row.iStatus, row.body);
        ASSERT_TRUE(std::holds_alternative<RoomCodec::Refusal>(answer));
        EXPECT_EQ(std::get<RoomCodec::Refusal>(answer).iCode, row.iCode);
        EXPECT_EQ(std::get<RoomCodec::Refusal>(answer).message, row.message);
    }
    EXPECT_EQ(RoomCodec::DecodeStatus(200, R"({"ok":true,"playersOnline":12})"), 12);
    // A wrong type for "ok" gives no count at all, rather than a count of 0 that would look like
    // an empty server.
    EXPECT_EQ(RoomCodec::DecodeStatus(200, R"({"ok":"yes"})"), std::nullopt);
    EXPECT_EQ(RoomCodec::DecodeStatus(404, "{}"), std::nullopt);
}

}  // namespace

// The bytes of the room protocol: what we write, and what we make of anything we are sent.

#include <gtest/gtest.h>

#include <random>

#include "platform/net/RoomCodec.h"

namespace {

using platform::net::Bytes;
using platform::net::RoomCodec;

Bytes Of(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

void Append(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// "welcome" as the server writes it (map16 headers).
Bytes WelcomeFrame() {
    Bytes b = Of({0x0d, 0xa7});
    Append(b, "welcome");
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
    b.insert(b.end(), {0x92, 0x82, 0xa1, 'a', 0x01, 0xa1, 'p', 0x81, 0xa4, 'n', 'a', 'm', 'e', 0xa3, 'A', 'n', 'n',
                       0x82, 0xa1, 'a', 0x02, 0xa1, 'p', 0x81, 0xaa});
    Append(b, "coinValues");
    b.insert(b.end(), {0xcd, 0x00, 0x8c});  // 140, big-endian as msgpack has it
    b.push_back(0xa7);
    Append(b, "objects");
    b.insert(b.end(), {0x91, 0x84, 0xa1, 'v', 0xcd, 0x03, 0xe9, 0xa1, 'o', 0x01, 0xa1, 't', 0xac});
    Append(b, "OnLinePlayer");
    b.insert(b.end(), {0xa1, 'd', 0x90});
    return b;
}

TEST(RoomCodecTests, ReadsTheServersWelcome) {
    const Bytes frame = WelcomeFrame();
    auto decoded = RoomCodec::DecodeFrame(frame.data(), frame.size());
    auto* message = std::get_if<platform::net::ServerMessage>(&decoded);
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

TEST(RoomCodecTests, EveryCutOfAGoodFrameAndRandomBytesAreRefusedWithoutHarm) {
    const Bytes frame = WelcomeFrame();
    for (size_t length = 0; length < frame.size(); ++length) {
        SCOPED_TRACE(length);
        auto decoded = RoomCodec::DecodeFrame(frame.data(), length);
        EXPECT_TRUE(std::holds_alternative<RoomCodec::Bad>(decoded) || length == 1);  // a lone 0x0d... is bad too
    }
    std::mt19937 rng(7);
    for (int round = 0; round < 20000; ++round) {
        Bytes noise = frame;
        // Flip a few bytes of a good frame, or make it up from scratch.
        if (round % 2 == 0) {
            for (int k = 0; k < 3; ++k) noise[rng() % noise.size()] = static_cast<uint8_t>(rng());
        } else {
            noise.resize(1 + rng() % 64);
            for (uint8_t& byte : noise) byte = static_cast<uint8_t>(rng());
            noise[0] = 0x0d;
        }
        (void)RoomCodec::DecodeFrame(noise.data(), noise.size());
    }
    // A deep nest must not recurse without bound.
    Bytes deep = Of({0x0d, 0xa3, 'r', 'p', 'c'});
    deep.insert(deep.end(), 100000, 0x91);
    EXPECT_TRUE(std::holds_alternative<RoomCodec::Bad>(RoomCodec::DecodeFrame(deep.data(), deep.size())));
}

TEST(RoomCodecTests, HeaderNumbersAndLengthsAreLittleEndian) {
    Bytes error = Of({0x0b, 0xcd, 0x2c, 0x01, 0xd9, 0x03});
    Append(error, "bad");
    auto decoded = RoomCodec::DecodeFrame(error.data(), error.size());
    auto* join = std::get_if<RoomCodec::JoinError>(&decoded);
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->iCode, 300);
    EXPECT_EQ(join->message, "bad");

    Bytes pong = Of({0x0d, 0xda, 0x04, 0x00});
    Append(pong, "pong");
    pong.insert(pong.end(), {0x81, 0xa1, 't', 0x07});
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
    EXPECT_EQ(RoomCodec::DecodeStatus(200, R"({"ok":"yes"})"), std::nullopt);
    EXPECT_EQ(RoomCodec::DecodeStatus(404, "{}"), std::nullopt);
}

}  // namespace

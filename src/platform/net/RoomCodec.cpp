/*
 * Packs client requests into binary room messages and JSON join options, and turns server frames
 * and HTTP answers into typed results. Outgoing calls build a msgpack map in a local buffer, and
 * Message puts the frame code and type name in front of it. Incoming frames go through
 * DecodeFrame, which reads the header with Reader, unpacks the payload and lets ReadPayload pick a
 * reader by type name. The small As and Read helpers report a missing or mistyped field as an
 * empty optional or false, which ends up as one Bad result for the whole frame. Nothing is kept
 * between calls, so they need no particular order.
 */
#include "platform/net/RoomCodec.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <exception>

#include <msgpack.hpp>
#include <nlohmann/json.hpp>

#include "core/JsonText.h"

namespace platform::net {

namespace {

using Packer = msgpack::packer<msgpack::sbuffer>;

// [SECTION] Writing

void PackString(Packer& pk, std::string_view text) {
    // pack_str writes only the length head, so the body call must follow at once with the same
    // byte count or the rest of the payload is misread.
    pk.pack_str(static_cast<uint32_t>(text.size()));
    pk.pack_str_body(text.data(), static_cast<uint32_t>(text.size()));
}

// The variant's type picks the wire type: int as an integer, float widened to a double, and
// otherwise a string. No nil is ever written here.
void PackValue(Packer& pk, const core::NetValue& value) {
    if (const int* i = std::get_if<int>(&value)) pk.pack_int(*i);
    else if (const float* f = std::get_if<float>(&value)) pk.pack_double(static_cast<double>(*f));
    else PackString(pk, std::get<std::string>(value));
}

// The array head announces the element count, so exactly one PackValue per argument has to follow
// it.
void PackArgs(Packer& pk, const core::NetArgs& args) {
    pk.pack_array(static_cast<uint32_t>(args.size()));
    for (const core::NetValue& value : args) PackValue(pk, value);
}

// 0x0d, the type as a fixstr (all our types are short), then the msgpack payload.
Bytes Message(std::string_view type, const msgpack::sbuffer& payload) {
    Bytes out;
    out.reserve(2 + type.size() + payload.size());
    out.push_back(RoomCodec::ROOM_DATA);
    // A fixstr keeps its length in the low five bits of the head, so a type may have at most 31
    // bytes. For "rpc" the head is 0xa0 | 3 = 0xa3.
    out.push_back(static_cast<uint8_t>(0xa0 | type.size()));
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), payload.data(), payload.data() + payload.size());
    return out;
}

// [SECTION] Reading msgpack

const msgpack::object* Field(const msgpack::object& map, std::string_view key) {
    // Returning null for a non-map as well as for a missing key lets callers nest the calls, as in
    // AsInt(Field(o, "a")), with a single check at the end.
    if (map.type != msgpack::type::MAP) return nullptr;
    for (uint32_t i = 0; i < map.via.map.size; ++i) {
        const msgpack::object_kv& kv = map.via.map.ptr[i];
        if (kv.key.type == msgpack::type::STR && std::string_view(kv.key.via.str.ptr, kv.key.via.str.size) == key) {
            // The first match wins if a key is repeated. The pointer leads into the unpacked
            // message, so it is valid only while the object handle in DecodeFrame lives.
            return &kv.val;
        }
    }
    return nullptr;
}

// Accepts integers within the range of int and nothing else: 2147483647 passes, while 2147483648
// and the float 3.0 give no value. The range is tested before the cast, so no number is silently
// cut.
std::optional<int> AsInt(const msgpack::object* o) {
    if (o == nullptr) return std::nullopt;
    if (o->type == msgpack::type::POSITIVE_INTEGER && o->via.u64 <= static_cast<uint64_t>(INT_MAX)) {
        return static_cast<int>(o->via.u64);
    }
    if (o->type == msgpack::type::NEGATIVE_INTEGER && o->via.i64 >= INT_MIN) return static_cast<int>(o->via.i64);
    return std::nullopt;
}

// Takes integers too, because a sender may encode a whole number such as 5.0 in the shorter
// integer form.
std::optional<double> AsNumber(const msgpack::object* o) {
    if (o == nullptr) return std::nullopt;
    switch (o->type) {
        case msgpack::type::POSITIVE_INTEGER: return static_cast<double>(o->via.u64);
        case msgpack::type::NEGATIVE_INTEGER: return static_cast<double>(o->via.i64);
        // msgpack stores both float widths in the f64 member, so one return serves the two cases.
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64: return o->via.f64;
        default: return std::nullopt;
    }
}

// Copies the text out, so the result may outlive the unpacked message.
std::optional<std::string> AsString(const msgpack::object* o) {
    if (o == nullptr || o->type != msgpack::type::STR) return std::nullopt;
    return std::string(o->via.str.ptr, o->via.str.size);
}

std::optional<bool> AsBool(const msgpack::object* o) {
    if (o == nullptr || o->type != msgpack::type::BOOLEAN) return std::nullopt;
    return o->via.boolean;
}

// Integers that do not fit an int travel on as floats; bools as 0 or 1.
std::optional<core::NetValue> AsValue(const msgpack::object& o) {
    // The integer test must come first, since AsNumber accepts integers as well and would turn
    // every one into a float. 7 stays an int; 3000000000 fails AsInt and goes on as a float.
    if (std::optional<int> i = AsInt(&o)) return core::NetValue(*i);
    if (std::optional<double> d = AsNumber(&o)) {
        // NaN and infinities make the value unreadable, which fails the list or property map that
        // holds it.
        if (!std::isfinite(*d)) return std::nullopt;
        return core::NetValue(static_cast<float>(*d));
    }
    if (std::optional<std::string> s = AsString(&o)) return core::NetValue(std::move(*s));
    if (std::optional<bool> b = AsBool(&o)) return core::NetValue(*b ? 1 : 0);
    return std::nullopt;
}

// A missing list reads as empty; a list with a value we cannot read fails as a whole.
std::optional<core::NetArgs> AsArgs(const msgpack::object* o) {
    core::NetArgs args;
    // An explicit nil counts as a missing list.
    if (o == nullptr || o->type == msgpack::type::NIL) return args;
    if (o->type != msgpack::type::ARRAY) return std::nullopt;
    for (uint32_t i = 0; i < o->via.array.size; ++i) {
        std::optional<core::NetValue> value = AsValue(o->via.array.ptr[i]);
        if (!value) return std::nullopt;
        args.push_back(std::move(*value));
    }
    return args;
}

// nil values name removed keys.
bool ReadProperties(const msgpack::object* o, core::PropertyMap& values, std::vector<std::string>* removed) {
    // A missing map is fine and changes nothing, but anything present that is not a map is an
    // error. On failure the entries read so far stay in values, so callers must discard the
    // result.
    if (o == nullptr) return true;
    if (o->type != msgpack::type::MAP) return false;
    for (uint32_t i = 0; i < o->via.map.size; ++i) {
        const msgpack::object_kv& kv = o->via.map.ptr[i];
        std::optional<std::string> key = AsString(&kv.key);
        if (!key) return false;
        if (kv.val.type == msgpack::type::NIL) {
            // Callers that build a fresh player pass null here, as there is no older value to
            // remove; the nil entry is then just skipped.
            if (removed != nullptr) removed->push_back(*key);
            continue;
        }
        std::optional<core::NetValue> value = AsValue(kv.val);
        if (!value) return false;
        values[*key] = std::move(*value);
    }
    return true;
}

// Reads a player from "a", the actor number, which must be above zero, and "p", the properties,
// which may be missing.
std::optional<core::NetPlayer> ReadPlayer(const msgpack::object& o) {
    core::NetPlayer player;
    std::optional<int> actor = AsInt(Field(o, "a"));
    if (!actor || *actor <= 0) return std::nullopt;
    player.iActorNumber = *actor;
    if (!ReadProperties(Field(o, "p"), player.dicProperties, nullptr)) return std::nullopt;
    return player;
}

// View id, owner and template name are required. The data list "d" may be missing, which matches
// Instantiate leaving it out when empty.
std::optional<core::NetObject> ReadObject(const msgpack::object& o) {
    core::NetObject object;
    std::optional<int> view = AsInt(Field(o, "v"));
    std::optional<int> owner = AsInt(Field(o, "o"));
    std::optional<std::string> name = AsString(Field(o, "t"));
    std::optional<core::NetArgs> data = AsArgs(Field(o, "d"));
    if (!view || !owner || !name || !data) return std::nullopt;
    object.iViewId = *view;
    object.iOwnerActor = *owner;
    object.templateName = std::move(*name);
    object.listData = std::move(*data);
    return object;
}

using Decoded = std::optional<ServerMessage>;

// Builds the full room snapshot. One unreadable player or object rejects the whole message, so a
// caller never gets a half-filled room.
Decoded ReadWelcome(const msgpack::object& p) {
    WelcomeMessage welcome;
    std::optional<int> me = AsInt(Field(p, "me"));
    std::optional<int> master = AsInt(Field(p, "master"));
    const msgpack::object* room = Field(p, "room");
    const msgpack::object* players = Field(p, "players");
    const msgpack::object* objects = Field(p, "objects");
    if (!me || !master || room == nullptr) return std::nullopt;
    std::optional<std::string> name = AsString(Field(*room, "name"));
    std::optional<int> max = AsInt(Field(*room, "max"));
    std::optional<bool> isVisible = AsBool(Field(*room, "vis"));
    std::optional<bool> isOpen = AsBool(Field(*room, "open"));
    if (!name || !max || !isVisible || !isOpen) return std::nullopt;
    welcome.iMe = *me;
    welcome.room.name = std::move(*name);
    welcome.room.iMaxPlayers = *max;
    welcome.room.isVisible = *isVisible;
    welcome.room.isOpen = *isOpen;
    welcome.room.iMasterActor = *master;
    // The player list is required, unlike the object list below, because the local player has to
    // be found in it.
    if (players == nullptr || players->type != msgpack::type::ARRAY) return std::nullopt;
    for (uint32_t i = 0; i < players->via.array.size; ++i) {
        std::optional<core::NetPlayer> player = ReadPlayer(players->via.array.ptr[i]);
        if (!player) return std::nullopt;
        welcome.room.listPlayers.push_back(std::move(*player));
    }
    if (objects != nullptr) {
        if (objects->type != msgpack::type::ARRAY) return std::nullopt;
        for (uint32_t i = 0; i < objects->via.array.size; ++i) {
            std::optional<core::NetObject> object = ReadObject(objects->via.array.ptr[i]);
            if (!object) return std::nullopt;
            welcome.listObjects.push_back(std::move(*object));
        }
    }
    // Sorting by actor number, and objects by view id, makes the order independent of the order in
    // which the server listed them.
    std::sort(welcome.room.listPlayers.begin(), welcome.room.listPlayers.end(),
              [](const core::NetPlayer& a, const core::NetPlayer& b) { return a.iActorNumber < b.iActorNumber; });
    std::sort(welcome.listObjects.begin(), welcome.listObjects.end(),
              [](const core::NetObject& a, const core::NetObject& b) { return a.iViewId < b.iViewId; });
    // A welcome whose own actor number is not among the players is rejected, so whoever receives
    // it can count on finding the local player.
    if (welcome.room.FindPlayer(welcome.iMe) == nullptr) return std::nullopt;
    return welcome;
}

// Sender, view and method are required; a missing "a" means a call without arguments.
Decoded ReadRpc(const msgpack::object& p) {
    RpcMessage rpc;
    std::optional<int> sender = AsInt(Field(p, "s"));
    std::optional<int> view = AsInt(Field(p, "v"));
    std::optional<std::string> method = AsString(Field(p, "m"));
    std::optional<core::NetArgs> args = AsArgs(Field(p, "a"));
    if (!sender || !view || !method || !args) return std::nullopt;
    rpc.call = core::RpcCall{*sender, *view, std::move(*method), std::move(*args)};
    return rpc;
}

// Picks the reader by type name. An empty result stands for both an unknown type and a bad
// payload, and DecodeFrame reports the two alike.
Decoded ReadPayload(std::string_view type, const msgpack::object& p) {
    if (p.type != msgpack::type::MAP) return std::nullopt;
    if (type == "welcome") return ReadWelcome(p);
    if (type == "rpc") return ReadRpc(p);
    if (type == "joined") {
        std::optional<core::NetPlayer> player = ReadPlayer(p);
        if (!player) return std::nullopt;
        return PlayerJoinedMessage{std::move(*player)};
    }
    // The message names the master along with the actor who left, so both changes arrive together.
    if (type == "left") {
        std::optional<int> actor = AsInt(Field(p, "a"));
        std::optional<int> master = AsInt(Field(p, "master"));
        if (!actor || !master) return std::nullopt;
        return PlayerLeftMessage{*actor, *master};
    }
    if (type == "props") {
        PropertiesMessage props;
        std::optional<int> actor = AsInt(Field(p, "a"));
        // Unlike ReadPlayer, this passes a list for removed keys: {"x": 1, "y": nil} gives x in
        // changed and "y" in listRemovedKeys.
        if (!actor || !ReadProperties(Field(p, "p"), props.changed, &props.listRemovedKeys)) return std::nullopt;
        props.iActor = *actor;
        return props;
    }
    if (type == "inst") {
        std::optional<core::NetObject> object = ReadObject(p);
        if (!object) return std::nullopt;
        return ObjectCreatedMessage{std::move(*object)};
    }
    if (type == "destroyed") {
        std::optional<int> view = AsInt(Field(p, "v"));
        if (!view) return std::nullopt;
        return ObjectDestroyedMessage{*view};
    }
    if (type == "master") {
        std::optional<int> actor = AsInt(Field(p, "a"));
        if (!actor) return std::nullopt;
        return MasterMessage{*actor};
    }
    if (type == "flags") {
        std::optional<bool> isVisible = AsBool(Field(p, "vis"));
        std::optional<bool> isOpen = AsBool(Field(p, "open"));
        if (!isVisible || !isOpen) return std::nullopt;
        return FlagsMessage{*isVisible, *isOpen};
    }
    if (type == "pong") {
        std::optional<double> sent = AsNumber(Field(p, "t"));
        if (!sent) return std::nullopt;
        return PongMessage{*sent};
    }
    if (type == "online") {
        std::optional<int> players = AsInt(Field(p, "players"));
        std::optional<int> rooms = AsInt(Field(p, "rooms"));
        if (!players || !rooms) return std::nullopt;
        return OnlineMessage{*players, *rooms};
    }
    if (type == "refused") {
        // Missing texts become empty strings instead of failing, so a refusal still gets through
        // when the server gives no details.
        RefusedMessage refused;
        refused.type = AsString(Field(p, "type")).value_or("");
        refused.reason = AsString(Field(p, "reason")).value_or("");
        refused.text = AsString(Field(p, "text")).value_or("");
        return refused;
    }
    return std::nullopt;
}

// [SECTION] Reading the frame header (little-endian lengths and numbers)

struct Reader {
    // The cursor must never pass size: the checks below compute size - at, which would wrap to a
    // huge number if it did.
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    // Reads n bytes, at most 8, lowest byte first: 0x2c 0x01 gives 0x2c + (0x01 << 8) = 300. When
    // too few bytes are left, neither the cursor nor value changes.
    bool Take(size_t n, uint64_t& value) {
        if (size - at < n) return false;
        value = 0;
        for (size_t i = 0; i < n; ++i) value |= static_cast<uint64_t>(data[at + i]) << (8 * i);
        at += n;
        return true;
    }
    std::optional<std::string> String() {
        if (at >= size) return std::nullopt;
        const uint8_t head = data[at++];
        uint64_t length = 0;
        // The length sits in the head itself for a fixstr, in one byte after 0xd9 or in two after
        // 0xda. The conditions do the reading: a successful Take makes its branch false, and the
        // last branch then only catches other heads.
        if ((head & 0xe0) == 0xa0) length = head & 0x1f;
        else if (head == 0xd9 && !Take(1, length)) return std::nullopt;
        else if (head == 0xda && !Take(2, length)) return std::nullopt;
        else if (head != 0xd9 && head != 0xda && (head & 0xe0) != 0xa0) return std::nullopt;
        // The length comes from the frame, so it is compared with the bytes left before any text
        // is copied.
        if (size - at < length) return std::nullopt;
        std::string text(reinterpret_cast<const char*>(data + at), length);
        at += length;
        return text;
    }
    // Values up to 127 are the head byte itself; 0xcc, 0xcd and 0xce announce 1, 2 or 4 bytes. So
    // 0xcd 0xf4 0x01 reads as 500. Negative numbers and floats are not accepted.
    std::optional<int64_t> Number() {
        if (at >= size) return std::nullopt;
        const uint8_t head = data[at++];
        uint64_t value = 0;
        if (head < 0x80) return head;
        if (head == 0xcc && Take(1, value)) return static_cast<int64_t>(value);
        if (head == 0xcd && Take(2, value)) return static_cast<int64_t>(value);
        if (head == 0xce && Take(4, value)) return static_cast<int64_t>(value);
        return std::nullopt;
    }
};

}  // namespace

// [SECTION] Client messages

Bytes RoomCodec::Properties(const core::PropertyMap& properties) {
    msgpack::sbuffer buf;
    Packer pk(buf);
    // The properties are nested under the single key "p", the same shape ReadPayload expects for
    // "props". Each map head must state exactly the number of pairs that follow.
    pk.pack_map(1);
    PackString(pk, "p");
    pk.pack_map(static_cast<uint32_t>(properties.size()));
    for (const auto& [key, value] : properties) {
        PackString(pk, key);
        PackValue(pk, value);
    }
    return Message("props", buf);
}

Bytes RoomCodec::Instantiate(const std::string& templateName, const core::NetArgs& data) {
    msgpack::sbuffer buf;
    Packer pk(buf);
    // The count depends on whether "d" is written, so this test and the one below must stay in
    // step.
    pk.pack_map(data.empty() ? 1 : 2);
    PackString(pk, "t");
    PackString(pk, templateName);
    if (!data.empty()) {
        PackString(pk, "d");
        PackArgs(pk, data);
    }
    return Message("inst", buf);
}

// The request is named "destroy", while the server's notice that an object is gone is "destroyed".
Bytes RoomCodec::Destroy(int viewId) {
    msgpack::sbuffer buf;
    Packer pk(buf);
    pk.pack_map(1);
    PackString(pk, "v");
    pk.pack_int(viewId);
    return Message("destroy", buf);
}

Bytes RoomCodec::Rpc(int viewId, const std::string& method, core::RpcTarget target, core::RpcBuffering buffering,
                     const core::NetArgs& args) {
    msgpack::sbuffer buf;
    Packer pk(buf);
    // All five keys are always written, even with an empty argument list. Adding or dropping a key
    // means changing this count.
    pk.pack_map(5);
    PackString(pk, "v");
    pk.pack_int(viewId);
    PackString(pk, "m");
    PackString(pk, method);
    PackString(pk, "a");
    PackArgs(pk, args);
    PackString(pk, "t");
    // Any target other than All is sent as 1, so a new target would need its own number here.
    pk.pack_int(target == core::RpcTarget::All ? 0 : 1);
    PackString(pk, "b");
    if (buffering == core::RpcBuffering::Buffered) pk.pack_true();
    else pk.pack_false();
    return Message("rpc", buf);
}

Bytes RoomCodec::Master(int actor) {
    msgpack::sbuffer buf;
    Packer pk(buf);
    pk.pack_map(1);
    PackString(pk, "a");
    pk.pack_int(actor);
    return Message("master", buf);
}

Bytes RoomCodec::Flags(std::optional<bool> isVisible, std::optional<bool> isOpen) {
    msgpack::sbuffer buf;
    Packer pk(buf);
    // These test whether a flag is given, not its value: an optional holding false still counts.
    // Passing only isOpen = false gives a map of one pair, and a flag left empty is not mentioned
    // in the message.
    pk.pack_map((isVisible ? 1 : 0) + (isOpen ? 1 : 0));
    if (isVisible) {
        PackString(pk, "vis");
        pk.pack(*isVisible);
    }
    if (isOpen) {
        PackString(pk, "open");
        pk.pack(*isOpen);
    }
    return Message("flags", buf);
}

// The time goes out under "t", the key from which ReadPayload takes the number of a "pong".
Bytes RoomCodec::Ping(double sentMs) {
    msgpack::sbuffer buf;
    Packer pk(buf);
    pk.pack_map(1);
    PackString(pk, "t");
    pk.pack_double(sentMs);
    return Message("ping", buf);
}

Bytes RoomCodec::Online() {
    msgpack::sbuffer buf;
    Packer pk(buf);
    // An empty map still takes one byte, so the message has a payload like the others.
    pk.pack_map(0);
    return Message("online", buf);
}

std::string RoomCodec::JoinOptionsJson(const std::string& gameVersion, const core::PropertyMap& properties,
                                       const std::string* roomName, const core::RoomOptions* options) {
    // Starts as an object because a default json value is null; a player without properties is
    // then sent as {} and not as null.
    nlohmann::json props = nlohmann::json::object();
    for (const auto& [key, value] : properties) {
        if (const int* i = std::get_if<int>(&value)) props[key] = *i;
        else if (const float* f = std::get_if<float>(&value)) props[key] = static_cast<double>(*f);
        else props[key] = std::get<std::string>(value);
    }
    nlohmann::json body = {{"gameVersion", gameVersion}, {"props", std::move(props)}};
    // A null name or null options leaves the keys out altogether, so one function serves joins
    // with and without them.
    if (roomName != nullptr) body["roomName"] = *roomName;
    if (options != nullptr) {
        body["maxPlayers"] = options->iMaxPlayers;
        body["isVisible"] = options->isVisible;
        body["isOpen"] = options->isOpen;
    }
    // Replace broken UTF-8 rather than throw: a typed name may hold anything.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// [SECTION] Server frames

RoomCodec::Frame RoomCodec::DecodeFrame(const uint8_t* data, size_t size) {
    // This check protects the read of data[0] and lets the reader start at 1, just past the frame
    // code.
    if (size == 0) return Bad{"empty frame"};
    Reader reader{data, size, 1};
    switch (data[0]) {
        case JOIN_ROOM: return Handshake{};
        case ERROR: {
            // The number must be read before the text, as both calls move the same cursor.
            std::optional<int64_t> code = reader.Number();
            std::optional<std::string> message = reader.String();
            if (!code || !message) return Bad{"unreadable error frame"};
            return JoinError{static_cast<int>(*code), std::move(*message)};
        }
        case ROOM_DATA: break;
        default: return Bad{"unknown frame code " + std::to_string(data[0])};
    }
    std::optional<std::string> type = reader.String();
    if (!type) return Bad{"room message without a string type"};
    if (reader.at >= size) return Bad{"room message \"" + *type + "\" without payload"};
    // msgpack throws on truncated data and on a broken limit; the catch below turns that into Bad,
    // so a malformed payload does not escape as an exception.
    try {
        // Bounds on what one message may make the decoder allocate: our rooms are small.
        const msgpack::unpack_limit limit(1024, 1024, 4096, 0, 0, 8);
        msgpack::object_handle handle;
        size_t offset = reader.at;
        // Unpacking starts where the header ended and moves offset past the one object it reads.
        // The frame has to end exactly there.
        msgpack::unpack(handle, reinterpret_cast<const char*>(data), size, offset, nullptr, nullptr, limit);
        if (offset != size) return Bad{"bytes after the payload of \"" + *type + "\""};
        // The readers copy what they keep, so the message does not depend on handle, which ends
        // with this block.
        Decoded message = ReadPayload(*type, handle.get());
        if (!message) return Bad{"unexpected payload for \"" + *type + "\""};
        return std::move(*message);
    } catch (const std::exception& error) {
        return Bad{std::string("undecodable payload: ") + error.what()};
    }
}

RoomCodec::MatchmakeAnswer RoomCodec::DecodeMatchmake(int httpStatus, std::string_view body) {
    // Tested before the body is looked at, so the answer is the same whatever text comes with a
    // 503.
    if (httpStatus == 503) return Refusal{503, "The room server is shutting down"};
    // Nesting is checked before parsing, so text nested deeper than 16 levels does not reach the
    // parser.
    if (!core::IsJsonNestingWithin(body, 16)) return Refusal{0, "Unreadable answer from the room server"};
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next line
    // tests.
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        // A failing status is kept as the code, so a 404 with an HTML body gives 404. A 200 that
        // cannot be read gives 0, as 200 would not look like a failure.
        return Refusal{httpStatus == 200 ? 0 : httpStatus, "Unreadable answer from the room server"};
    }
    // An error entry decides the outcome whatever the HTTP status, even 200.
    if (json.contains("error")) {
        const nlohmann::json& error = json["error"];
        const nlohmann::json code = json.value("code", nlohmann::json());
        // Only whole numbers below a million in size are kept, so the cast to int cannot cut them:
        // 4212 stays, while 5000000 or the text "4212" becomes 0.
        const bool isSmallCode = code.is_number_integer() && std::llabs(code.get<int64_t>()) < 1'000'000;
        return Refusal{isSmallCode ? static_cast<int>(code.get<int64_t>()) : 0,
                       error.is_string() ? error.get<std::string>() : "The room server refused the request"};
    }
    // A null default makes a missing key fail the same type tests as one of the wrong type.
    const nlohmann::json room = json.value("room", nlohmann::json());
    const nlohmann::json session = json.value("sessionId", nlohmann::json());
    // The order matters: value() throws on anything but an object, so is_object() has to come
    // first. The tests also guarantee the keys that are read below, since [] on a const json
    // requires them to exist.
    if (!room.is_object() || !session.is_string() || !room.value("roomId", nlohmann::json()).is_string() ||
        !room.value("processId", nlohmann::json()).is_string()) {
        return Refusal{0, "Unreadable answer from the room server"};
    }
    Seat seat;
    seat.roomId = room["roomId"].get<std::string>();
    seat.processId = room["processId"].get<std::string>();
    // The address is optional; without it the seat keeps its default value.
    if (room.contains("publicAddress") && room["publicAddress"].is_string()) {
        seat.publicAddress = room["publicAddress"].get<std::string>();
    }
    seat.sessionId = session.get<std::string>();
    return seat;
}

// No value means the check failed: wrong status, unreadable body or "ok" not true. A number, even
// 0, means the server answered properly.
std::optional<int> RoomCodec::DecodeStatus(int httpStatus, std::string_view body) {
    if (httpStatus != 200 || !core::IsJsonNestingWithin(body, 16)) return std::nullopt;
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const nlohmann::json ok = json.value("ok", nlohmann::json());
    const nlohmann::json players = json.value("playersOnline", nlohmann::json());
    if (!ok.is_boolean() || !ok.get<bool>()) return std::nullopt;
    // A missing or odd count does not make the server unreachable, so it is reported as 0 players.
    if (!players.is_number_integer()) return 0;
    const int64_t count = players.get<int64_t>();
    // The count is read as 64 bits and checked before narrowing: 12 stays 12, while -3 or
    // 3000000000 becomes 0.
    return count < 0 || count > INT_MAX ? 0 : static_cast<int>(count);
}

}  // namespace platform::net

/*
 * Writes a battle's setup as JSON and bytes as lower-case hex, and reads both back. Setup calls
 * AppendRole for each role, which quotes the name through AppendString and stores the monsters as
 * one hex string; ParseSetup undoes this through RoleFromJson and TextToMonsters. The two
 * directions share no schema, so a field added to one needs the same key and form in the other. No
 * state is kept between calls.
 */
#include "server/game/JournalText.h"

#include "base/Utf8.h"
#include "net/proto/NetUtilcs.h"
#include "net/proto/ProtoRecords.h"
#include "server/storage/StorageError.h"

#include <nlohmann/json.hpp>

namespace server {

namespace {

using nlohmann::json;

// Lower case only, matching HexDigit, which refuses 'A' to 'F'.
constexpr char kHexDigits[] = "0123456789abcdef";

// Being noreturn lets HexDigit end in this call without returning a value.
[[noreturn]] void Malformed() {
    throw StorageError("malformed battle record in the save");
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    Malformed();
}

// Steps through the text by the length of each decoded character and stops at the first bad one.
// An empty text passes.
bool IsUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const Utf8::Character character = Utf8::First(text.substr(at));
        if (!character.wellFormed)
            return false;
        at += character.length;
    }
    return true;
}

// A JSON string as the library writes it: the short escapes, \u00xx for the other control
// characters, every other character as it is.
void AppendString(std::string& out, std::string_view text) {
    // Checked before the opening quote, so a refused text adds nothing to the output.
    if (!IsUtf8(text))
        throw StorageError("a battle's text is not UTF-8");
    out.push_back('"');
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out.push_back(kHexDigits[c >> 4]);
                out.push_back(kHexDigits[c & 0xf]);
            } else {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
}

void AppendHex(std::string& out, std::span<const uint8_t> bytes) {
    const size_t start = out.size();
    out.resize(start + bytes.size() * 2);
    // Taken after the resize, which may move the buffer. Each byte fills two places, high half
    // first: 0x3a gives "3a".
    char* digit = out.data() + start;
    for (uint8_t byte : bytes) {
        *digit++ = kHexDigits[byte >> 4];
        *digit++ = kHexDigits[byte & 0xf];
    }
}

void AppendMonsters(std::string& out, const std::vector<MonsterData>& monsters) {
    // The list travels inside a message record because Serialize works on records; TextToMonsters
    // must unwrap the same type.
    GetListUserMonster_S2C holder;
    holder.list = monsters;
    const std::vector<uint8_t> bytes = NetUtilcs::Serialize(&holder);
    // The 256 beyond the digits leave room for the quotes and the fields that follow.
    out.reserve(out.size() + bytes.size() * 2 + 256);
    out.push_back('"');
    AppendHex(out, bytes);
    out.push_back('"');
}

// The keys in the library's order, which sorts them.
void AppendRole(std::string& out, const BattleRoleSetup& role) {
    // A new key has to go in at its sorted place: id_info, items, monsters, server, userName.
    out += "{\"id_info\":";
    out += std::to_string(role.id_info);
    out += ",\"items\":[";
    bool first = true;
    // Each item is an [id,count] pair, since JSON object keys could only be strings: two of item 3
    // become [3,2].
    for (const auto& [id, count] : role.items) {
        out += first ? "[" : ",[";
        first = false;
        out += std::to_string(id);
        out.push_back(',');
        out += std::to_string(count);
        out.push_back(']');
    }
    out += "],\"monsters\":";
    AppendMonsters(out, role.monsters);
    out += ",\"server\":";
    out += role.isServerControlled ? "true" : "false";
    out += ",\"userName\":";
    AppendString(out, role.userName);
    out.push_back('}');
}

std::vector<MonsterData> TextToMonsters(const std::string& text) {
    const std::vector<uint8_t> bytes = JournalText::FromHex(text);
    return NetUtilcs::Deserialize<GetListUserMonster_S2C>(bytes)->list;
}

BattleRoleSetup RoleFromJson(const json& value) {
    BattleRoleSetup role;
    role.id_info = value.at("id_info").get<int32_t>();
    role.userName = value.at("userName").get<std::string>();
    role.isServerControlled = value.at("server").get<bool>();
    // Reads the [id,count] pairs back; if an id came twice, the later count would stand.
    for (const json& item : value.at("items"))
        role.items[item.at(0).get<int32_t>()] = item.at(1).get<int32_t>();
    role.monsters = TextToMonsters(value.at("monsters").get<std::string>());
    return role;
}

} // namespace

std::string JournalText::Setup(const BattleSetup& setup) {
    std::string out;
    out += "{\"fightType\":";
    out += std::to_string(static_cast<int32_t>(setup.fightType));
    // The seed is quoted, so that readers holding numbers as doubles, exact only up to 2^53,
    // cannot round it. ParseSetup turns it back with stoull.
    out += ",\"seed\":\"";
    out += std::to_string(setup.seed);
    out += "\",\"sides\":[";
    for (size_t side = 0; side < setup.sides.size(); ++side) {
        // An empty side still writes its brackets, so the position of each list keeps telling
        // which side it is.
        out += side == 0 ? "[" : ",[";
        for (size_t i = 0; i < setup.sides[side].size(); ++i) {
            if (i > 0)
                out.push_back(',');
            AppendRole(out, setup.sides[side][i]);
        }
        out.push_back(']');
    }
    out += "],\"winRewards\":[";
    for (size_t i = 0; i < setup.winRewards.size(); ++i) {
        if (i > 0)
            out.push_back(',');
        AppendString(out, setup.winRewards[i]);
    }
    out += "]}";
    return out;
}

// The fight's id is not part of the text, so the caller supplies it. Missing keys and wrong types
// throw from the JSON library, not as StorageError.
BattleSetup JournalText::ParseSetup(int32_t id_fight, const std::string& text) {
    const json value = json::parse(text);
    BattleSetup setup;
    setup.id_fight = id_fight;
    setup.fightType = static_cast<FightType>(value.at("fightType").get<int32_t>());
    setup.seed = std::stoull(value.at("seed").get<std::string>());
    setup.winRewards = value.at("winRewards").get<std::vector<std::string>>();
    for (size_t side = 0; side < setup.sides.size(); ++side) {
        for (const json& role : value.at("sides").at(side))
            setup.sides[side].push_back(RoleFromJson(role));
    }
    return setup;
}

std::string JournalText::Hex(std::span<const uint8_t> bytes) {
    std::string text;
    AppendHex(text, bytes);
    return text;
}

std::vector<uint8_t> JournalText::FromHex(std::string_view text) {
    // Two digits make a byte, so an odd length cannot be hex; the check also keeps text[i + 1] in
    // range below. An empty text gives no bytes.
    if (text.size() % 2 != 0)
        Malformed();
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    // "3a" gives 3 * 16 + 10 = 58; the largest pair, "ff", gives 255 and still fits the byte.
    for (size_t i = 0; i < text.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1])));
    return bytes;
}

} // namespace server

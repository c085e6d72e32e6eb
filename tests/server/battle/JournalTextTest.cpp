/*
 * Checks the text a battle setup is stored as, and the hex form used for the monsters inside it.
 * The small builders make setups with two sides, one player and one server-controlled;
 * LibraryDocument then writes the same setup through the JSON library as the reference. The
 * hand-written text must equal that reference character for character, and parsing it must return
 * each field. Names that are not valid UTF-8 and malformed hex must be refused with StorageError.
 */
#include "server/game/JournalText.h"
#include "net/proto/NetUtilcs.h"
#include "server/storage/StorageError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace {

using nlohmann::json;

// Sets negative numbers, a reward text and the optional state, so the serialized monster exercises
// more than plain positive fields.
MonsterData Monster(int32_t id, int32_t species, int32_t level) {
    MonsterData monster;
    monster.id = id;
    monster.id_monster = species;
    monster.level = level;
    monster.curHp = -1;
    monster.listSkillId = {10001, 10002, -1, -1};
    monster.decReward = "20090_3";
    MonsterStateData state;
    state.state = 1;
    state.num = 2;
    monster.state_data = state;
    return monster;
}

// Monster ids derive from the role's id: role 7 gets 70 and 71, role -1 gets -10 and -9. Only the
// player's side carries items, and its entry with a count of 0 must survive the round trip too.
BattleRoleSetup Role(int32_t id_info, std::string userName, bool server) {
    BattleRoleSetup role;
    role.id_info = id_info;
    role.userName = std::move(userName);
    role.isServerControlled = server;
    role.monsters = {Monster(id_info * 10, 21, 5), Monster(id_info * 10 + 1, 27, 12)};
    if (!server)
        role.items = {{20001, 9}, {20011, 1}, {2, 0}};
    return role;
}

BattleSetup SetupOf(std::string userName, std::vector<std::string> winRewards = {}) {
    BattleSetup setup;
    setup.fightType = FightType::NpcBlock;
    // This seed, 18446744073709551610, fits neither a signed 64-bit number nor a double exactly,
    // so it shows why the document keeps the seed as text.
    setup.seed = std::numeric_limits<uint64_t>::max() - 5;
    setup.sides[0].push_back(Role(7, std::move(userName), false));
    setup.sides[1].push_back(Role(-1, "", true));
    setup.winRewards = std::move(winRewards);
    return setup;
}

// The document as the journal wrote it through the JSON library before: what older saves hold.
std::string LibraryDocument(const BattleSetup& setup) {
    // The library's default object sorts its keys, so the order of the assignments here does not
    // matter, but the writer under test has to emit the keys in alphabetical order to match.
    // dump() without arguments adds no spaces or line breaks.
    json value = json::object();
    value["fightType"] = static_cast<int32_t>(setup.fightType);
    value["seed"] = std::to_string(setup.seed);
    value["winRewards"] = setup.winRewards;
    json& sides = value["sides"] = json::array();
    for (const auto& side : setup.sides) {
        json& roles = sides.emplace_back(json::array());
        for (const BattleRoleSetup& role : side) {
            json entry = json::object();
            entry["id_info"] = role.id_info;
            entry["userName"] = role.userName;
            entry["server"] = role.isServerControlled;
            json& items = entry["items"] = json::array();
            for (const auto& [id, count] : role.items)
                items.push_back(json::array({id, count}));
            // The monsters are packed into a network message first, and its bytes are stored as
            // one hex string, not as JSON objects.
            GetListUserMonster_S2C holder;
            holder.list = role.monsters;
            entry["monsters"] = server::JournalText::Hex(NetUtilcs::Serialize(&holder));
            roles.push_back(std::move(entry));
        }
    }
    return value.dump();
}

// The setups the journal writes hold every kind of text a name may carry.
TEST(JournalTextTest, TheSetupIsWrittenInTheFormOlderSavesHoldAndReadsBackWhole) {
    // The names cover escaped quotes and backslashes, the unescaped slash, control characters with
    // and without a short escape, three-byte and four-byte characters, and the empty name.
    const std::vector<BattleSetup> setups = {
        SetupOf("Keeper"),
        SetupOf("q\"uote\\back/slash", {"20001_2", "1_50"}),
        SetupOf("lines\n\r\t\b\f and \x01\x1f\x7f"),
        SetupOf("精灵训练师"),
        SetupOf("\xf0\x9f\x90\x89 dragon"),
        SetupOf(""),
    };
    for (const BattleSetup& setup : setups) {
        const std::string text = server::JournalText::Setup(setup);
        EXPECT_EQ(text, LibraryDocument(setup)) << setup.sides[0][0].userName;
        // The battle id is not part of the text; the caller passes it in, and 42 only has to come
        // back.
        const BattleSetup read = server::JournalText::ParseSetup(42, text);
        EXPECT_EQ(read.id_fight, 42);
        EXPECT_EQ(read.fightType, setup.fightType);
        EXPECT_EQ(read.seed, setup.seed);
        EXPECT_EQ(read.winRewards, setup.winRewards);
        for (size_t side = 0; side < setup.sides.size(); ++side) {
            // The sizes are asserted before the loop indexes both lists with the same i.
            ASSERT_EQ(read.sides[side].size(), setup.sides[side].size());
            for (size_t i = 0; i < setup.sides[side].size(); ++i) {
                const BattleRoleSetup& a = read.sides[side][i];
                const BattleRoleSetup& b = setup.sides[side][i];
                EXPECT_EQ(a.id_info, b.id_info);
                EXPECT_EQ(a.userName, b.userName);
                EXPECT_EQ(a.isServerControlled, b.isServerControlled);
                EXPECT_EQ(a.items, b.items);
                EXPECT_EQ(a.monsters, b.monsters);
            }
        }
    }
}

// JSON holds only UTF-8: such a name is refused, as the library refused it.
TEST(JournalTextTest, ANameThatIsNotUtf8IsRefused) {
    // In order: an overlong slash, a lone continuation byte, a surrogate, a cut-off character, two
    // values beyond U+10FFFF, a three-byte overlong slash, and a bad byte after good text.
    for (const char* name : {"\xc0\xaf", "\x80", "\xed\xa0\x80", "\xe4\xb8", "\xf5\x80\x80\x80",
                             "\xf4\x90\x80\x80", "\xe0\x80\xaf", "ok\xff"}) {
        const BattleSetup setup = SetupOf(name);
        EXPECT_THROW(server::JournalText::Setup(setup), server::StorageError) << name;
        // The reference has to refuse the same names, otherwise the two writers would disagree on
        // what can be saved.
        EXPECT_THROW(LibraryDocument(setup), json::type_error) << name;
    }
}

// Hex is two lower-case digits a byte. Reading refuses an odd length, a letter past f, capitals,
// and a space even where the length is even.
TEST(JournalTextTest, HexReadsBackAndRefusesWhatIsNotHex) {
    const std::vector<uint8_t> bytes = {0x00, 0x7f, 0x80, 0xff, 0x1a};
    EXPECT_EQ(server::JournalText::Hex(bytes), "007f80ff1a");
    EXPECT_EQ(server::JournalText::FromHex("007f80ff1a"), bytes);
    for (const char* bad : {"0", "0g", "AB", "12 4"})
        EXPECT_THROW(server::JournalText::FromHex(bad), server::StorageError) << bad;
}

} // namespace

/*
 * Checks that the catalog, the decoder and the tag factory agree on which records exist. Ids and
 * tags are tried over their whole numeric range, so an entry known to one side only is found.
 * Further tests pin chosen ids, tags and property positions, and read back the decoder source that
 * NetUtilcs writes.
 */
#include "net/proto/CreateProtoBuf.h"
#include "net/proto/NetUtilcs.h"
#include "net/proto/ProtoCatalog.h"
#include "net/proto/ProtoRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>

namespace {

TEST(CatalogTable, EveryIdDecodesToTheRecordOfItsName) {
    std::set<uint16_t> ids;
    for (const ProtoRecordInfo& message : ProtoCatalog::Messages()) {
        ASSERT_TRUE(message.id);
        // The insert reports false for an id already in the set, so two messages sharing one id
        // fail here.
        EXPECT_TRUE(ids.insert(*message.id).second) << message.name;
        // An empty payload is enough, as decoding then gives a record with default values.
        const auto record = CreateProtoBuf::GetProtoData(*message.id, {});
        ASSERT_TRUE(record) << message.name;
        EXPECT_EQ(record->TypeName(), message.name);
        EXPECT_EQ(record->GetTag(), NetTag::tag_default);
        // Compares addresses, not contents: both lookups must return the very entry being visited.
        EXPECT_EQ(ProtoCatalog::FindMessage(message.name), &message);
        EXPECT_EQ(ProtoCatalog::FindMessage(*message.id), &message);
    }
    EXPECT_EQ(ids.size(), 108u);
}

TEST(CatalogTable, DecoderTableHoldsExactlyTheCatalogIds) {
    int decoded = 0;
    // The counter is wider than an id on purpose. A 16-bit counter would wrap from 0xFFFF to 0 and
    // the loop would never end.
    for (uint32_t id = 0; id <= 0xFFFF; ++id) {
        const bool listed = ProtoCatalog::FindMessage(static_cast<uint16_t>(id)) != nullptr;
        const bool decodes = CreateProtoBuf::GetProtoData(static_cast<uint16_t>(id), {}) != nullptr;
        EXPECT_EQ(decodes, listed) << id;
        decoded += decodes ? 1 : 0;
    }
    EXPECT_EQ(decoded, 108);
}

TEST(CatalogTable, IdsAndTagsOfTheCatalog) {
    struct Case {
        const char* name;
        uint16_t id;
    };
    for (const Case c :
         {Case{"Handshake", 0}, Case{"CloseServer_S2C", 8}, Case{"HeartBeat_C2S", 101},
          Case{"DecomposeMonster_S2C", 1020}, Case{"ConnectAgain_S2C", 2032}, Case{"GetRankInfo_S2C", 2118},
          Case{"RewardItem_S2C", 3602}, Case{"RewardActivityItem_S2C", 3706}}) {
        const ProtoRecordInfo* message = ProtoCatalog::FindMessage(c.name);
        ASSERT_TRUE(message) << c.name;
        EXPECT_EQ(message->id, c.id) << c.name;
    }
    // MonsterData is a nested record with a tag and no message id, so the search among messages
    // must miss it. Id 7 lies in a gap.
    EXPECT_EQ(ProtoCatalog::FindMessage("MonsterData"), nullptr);
    EXPECT_EQ(ProtoCatalog::FindMessage(uint16_t(7)), nullptr);
}

TEST(CatalogTable, TagsFiveToTwentyTwoCreateTheirRecords) {
    EXPECT_EQ(ProtoCatalog::NestedRecords().size(), 18u);
    // Tries each value a tag byte can have. Tags 5 to 22 give the 18 nested records, and the
    // others give an empty "object" record, never null.
    for (int tag = 0; tag <= 255; ++tag) {
        const auto record = NetUtilcs::CreateObjByTag(static_cast<NetTag>(tag));
        ASSERT_TRUE(record);
        if (tag >= 5 && tag <= 22) {
            EXPECT_EQ(static_cast<int>(record->GetTag()), tag);
            EXPECT_EQ(record->TypeName(), ProtoCatalog::FindNested(static_cast<NetTag>(tag))->name);
        } else {
            EXPECT_EQ(record->TypeName(), "object") << tag;
            EXPECT_TRUE(record->Properties().empty());
        }
    }
    EXPECT_EQ(NetTag::MonsterData, static_cast<NetTag>(17));
    EXPECT_EQ(NetTag::FightMonsterData, static_cast<NetTag>(11));
}

// A property's position is the index written on the wire, so moving one in the list changes the
// format. The positions picked here cover the different kinds.
TEST(CatalogTable, PropertyListsDescribeKindsAndNestedTypes) {
    const MonsterData monster;
    const auto properties = monster.Properties();
    ASSERT_EQ(properties.size(), 16u);
    EXPECT_EQ(properties[0].name, "id");
    EXPECT_EQ(properties[7].name, "state_data");
    EXPECT_EQ(properties[7].kind, PropertyKind::Record);
    EXPECT_EQ(properties[7].recordTag, NetTag::MonsterStateData);
    EXPECT_EQ(properties[8].kind, PropertyKind::RecordList);
    EXPECT_EQ(properties[8].recordName, "MonsterAbStateData");
    EXPECT_EQ(properties[14].kind, PropertyKind::IntList);
    EXPECT_EQ(properties[15].kind, PropertyKind::String);
    EXPECT_EQ(Handshake().Properties()[3].kind, PropertyKind::StringList);
    EXPECT_EQ(ArenaMatch_C2S().Properties()[1].kind, PropertyKind::Bool);
}

TEST(CatalogTable, GeneratedDecoderSourceFollowsTheIdEnumeration) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("sb_codec_table_" + std::to_string(::getpid()));
    ASSERT_TRUE(NetUtilcs::WriteCreateBufClass(folder));
    std::ifstream file(folder / "Scripts" / "Engine" / "Net" / "CreateProtoBuf");
    ASSERT_TRUE(file);
    std::string line;
    std::getline(file, line);
    EXPECT_EQ(line, "//动态修改，不要手动修改");

    std::vector<std::string> cases;
    while (std::getline(file, line)) {
        const std::string prefix = "            case ProtoDefine.";
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a test for the prefix.
        if (line.rfind(prefix, 0) == 0) {
            cases.push_back(line);
            std::string next;
            // Reads the return line that belongs to the case, so the outer loop carries on after
            // the pair.
            std::getline(file, next);
            // Removes the prefix and the closing colon, leaving for example Handshake.
            const std::string name = line.substr(prefix.size(), line.size() - prefix.size() - 1);
            EXPECT_EQ(next, "                return NetUtilcs.Deserialize<" + name + ">(msgData);");
        }
    }
    // Has to stop the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(cases.size(), 108u);
    EXPECT_EQ(cases.front(), "            case ProtoDefine.Handshake:");
    EXPECT_EQ(cases[1], "            case ProtoDefine.Register_C2S:");
    EXPECT_EQ(cases.back(), "            case ProtoDefine.RewardActivityItem_S2C:");
    std::filesystem::remove_all(folder);
}

} // namespace

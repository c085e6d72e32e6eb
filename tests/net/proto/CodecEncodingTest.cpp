/*
 * Checks the exact bytes the encoder writes, what it leaves out, and that decoding restores the
 * rest. Ints and bools are written even at their defaults, while absent or empty strings, lists
 * and nested records yield no entry. An empty element inside a list is dropped as well, but with
 * an error in the log. The last tests cover the helpers that turn single values into bytes and
 * tags.
 */
#include "CodecBytes.h"
#include "base/Log.h"
#include "net/proto/NetUtilcs.h"
#include "net/proto/ProtoRecords.h"

#include <gtest/gtest.h>

namespace {

// Lengths up to 254 take one byte. From 255 on, a zero byte marks the long form and four bytes
// follow, low byte first: 300 is 0x012C, written 00 2C 01 00 00.
TEST(CodecEncoding, LengthFieldTakesOneOrFiveBytes) {
    struct Case {
        int32_t length;
        const char* bytes;
    };
    const Case cases[] = {
        {1, "01"},
        {4, "04"},
        {254, "FE"},
        {255, "00 FF 00 00 00"},
        {300, "00 2C 01 00 00"},
        {65536, "00 00 00 01 00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NetUtilcs::LengthToBytes(c.length), HexBytes(c.bytes)) << c.length;
    }
}

TEST(CodecEncoding, StringEntriesSwitchToTheLongFormAbove254Bytes) {
    struct Case {
        size_t size;
        size_t headerSize;
    };
    // The short header is index, tag and one length byte. The long one has five length bytes,
    // which makes 7. The string is the only entry, so the payload is the header and the text.
    for (const Case c : {Case{1, 3}, Case{254, 3}, Case{255, 7}, Case{1000, 7}}) {
        Login_C2S login;
        login.account = std::string(c.size, 'a');
        const auto payload = NetUtilcs::Serialize(&login);
        EXPECT_EQ(payload.size(), c.headerSize + c.size) << c.size;
        EXPECT_EQ(NetUtilcs::Deserialize<Login_C2S>(payload)->account, login.account) << c.size;
    }
}

TEST(CodecEncoding, IntsAndBoolsAreAlwaysPresent) {
    UpOrDownFightMonster_C2S request; // every property at its default
    EXPECT_EQ(NetUtilcs::Serialize(&request),
              HexBytes("00 01 04 00 00 00 00  01 01 04 00 00 00 00  02 02 01 00"));
    // In two's complement -2 becomes FE FF FF FF, low byte first.
    request.id_info = -2;
    request.isUp = true;
    EXPECT_EQ(NetUtilcs::Serialize(&request),
              HexBytes("00 01 04 FE FF FF FF  01 01 04 00 00 00 00  02 02 01 01"));
}

TEST(CodecEncoding, AbsentAndEmptyValuesAreLeftOut) {
    CapturedLog log;
    ReleaseMonster_S2C reply;
    reply.string_error = "";
    // Only the int is written. An empty string is indistinguishable from an absent one after the
    // round trip, and comes back as nullopt.
    EXPECT_EQ(NetUtilcs::Serialize(&reply), HexBytes("00 01 04 00 00 00 00"));
    EXPECT_EQ(NetUtilcs::Deserialize<ReleaseMonster_S2C>(NetUtilcs::Serialize(&reply))->string_error,
              std::nullopt);

    GetAllMissionInfo_S2C missions; // absent nested record, empty list
    EXPECT_EQ(NetUtilcs::Serialize(&missions), HexBytes("00 01 04 00 00 00 00"));
    // A null record is accepted and gives no bytes, without an error.
    EXPECT_TRUE(NetUtilcs::Serialize(nullptr).empty());
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST(CodecEncoding, RecordThatEncodesToNothingIsDroppedFromItsList) {
    CapturedLog log;
    FightTeamData emptyTeam;
    // Confirms the premise of the test: with nothing set, this record has no bytes to write.
    EXPECT_TRUE(NetUtilcs::Serialize(&emptyTeam).empty());

    FightData fight;
    fight.id_fight = 3;
    fight.listTeamData = {emptyTeam};
    const auto payload = NetUtilcs::Serialize(&fight);
    EXPECT_EQ(payload.size(), 4u * 7u); // the four ints, no list entry
    // The element is dropped with one error. The list is then empty, so its own entry is left out
    // too.
    EXPECT_EQ(log.Count(LogLevel::Error, " value_obj.Length <= 0"), 1);
    EXPECT_TRUE(NetUtilcs::Deserialize<FightData>(payload)->listTeamData.empty());
}

TEST(CodecEncoding, EmptyStringInAListIsDroppedWithOneError) {
    CapturedLog log;
    Handshake handshake;
    handshake.listReward = {"a", "", "b"};
    const auto decoded = NetUtilcs::Deserialize<Handshake>(NetUtilcs::Serialize(&handshake));
    // The remaining strings close up, so a position in the decoded list may differ from the
    // original one.
    EXPECT_EQ(decoded->listReward, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(log.Count(LogLevel::Error, " value_obj.Length <= 0"), 1);
}

TEST(CodecEncoding, ListOf300IntsNumbersElementsModulo256) {
    MonsterStarUp_C2S starUp;
    for (int32_t i = 0; i < 300; ++i) {
        starUp.listUseMonsterId.push_back(i * 3);
    }
    const auto payload = NetUtilcs::Serialize(&starUp);
    const size_t listValueStart = 2 * 7 + 7; // two ints, then the list entry's long header
    // Two ints of 7 bytes and the list's 7-byte header put the first element at 21. Each of the
    // 300 elements takes 7 more.
    ASSERT_EQ(payload.size(), listValueStart + 300 * 7);
    // The list's value has 300 * 7 = 2100 bytes, or 0x0834, written 34 08 00 00 after the zero
    // that marks the long form.
    EXPECT_EQ(std::vector<uint8_t>(payload.begin() + 14, payload.begin() + 21),
              HexBytes("02 04 00 34 08 00 00"));
    // The position is one byte and wraps: element 255 has 255, element 256 has 0, and element 299
    // has 299 - 256 = 43. Decoding still restores the full list, so repeated positions do no harm.
    EXPECT_EQ(payload[listValueStart + 255 * 7], 255);
    EXPECT_EQ(payload[listValueStart + 256 * 7], 0);
    EXPECT_EQ(payload[listValueStart + 299 * 7], 43);
    EXPECT_EQ(NetUtilcs::Deserialize<MonsterStarUp_C2S>(payload)->listUseMonsterId, starUp.listUseMonsterId);
}

TEST(CodecEncoding, ValueHelpers) {
    EXPECT_EQ(NetUtilcs::Int32ToBytes(261), (std::array<uint8_t, 4>{5, 1, 0, 0}));
    EXPECT_EQ(NetUtilcs::Int32ToBytes(-1), (std::array<uint8_t, 4>{255, 255, 255, 255}));
    EXPECT_EQ(NetUtilcs::BoolToBytes(true)[0], 1);
    EXPECT_EQ(NetUtilcs::BoolToBytes(false)[0], 0);
    // The arguments are the start and the number of bytes, not the end.
    EXPECT_EQ(NetUtilcs::GetCutBytes(HexBytes("01 02 03 04"), 1, 2), HexBytes("02 03"));

    CapturedLog log;
    // A value holding nothing gives no bytes and logs an error, in contrast to an absent property,
    // which is skipped silently.
    EXPECT_TRUE(NetUtilcs::ObjToBytes(ProtoValue{}).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "value 是 null"));
    EXPECT_EQ(NetUtilcs::ObjToBytes(ProtoValue{std::string("hi")}), HexBytes("68 69"));
    // A list's bytes are its elements, each with a header, but without a header for the list
    // itself.
    EXPECT_EQ(NetUtilcs::ObjToBytes(std::vector<int32_t>{7}), HexBytes("00 01 04 07 00 00 00"));
}

TEST(CodecEncoding, TagFollowsTheValueType) {
    EXPECT_EQ(NetUtilcs::GetNetTagByValue(ProtoValue{int32_t(1)}), NetTag::tag_int);
    EXPECT_EQ(NetUtilcs::GetNetTagByValue(ProtoValue{true}), NetTag::tag_bool);
    EXPECT_EQ(NetUtilcs::GetNetTagByValue(ProtoValue{std::string()}), NetTag::tag_string);
    EXPECT_EQ(NetUtilcs::GetNetTagByValue(std::vector<std::string>{}), NetTag::tag_list);
    // A nested record supplies its own tag. A message such as HeartBeat_C2S has no tag of its own
    // and reports tag_default.
    EXPECT_EQ(NetUtilcs::GetNetTagByValue(ProtoValue{std::make_unique<MonsterEffort>()}),
              NetTag::MonsterEffort);
    EXPECT_EQ(NetUtilcs::GetNetTagByValue(ProtoValue{std::make_unique<HeartBeat_C2S>()}),
              NetTag::tag_default);
}

} // namespace

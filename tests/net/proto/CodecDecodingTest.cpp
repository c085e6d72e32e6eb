/*
 * Feeds hand-written bytes to the decoder and checks both the values and the log. A payload is a
 * run of entries, each with a property index, a tag, a length and the value; lists and nested
 * records hold such entries again. The tests show how far a broken entry reaches: the record
 * holding it keeps what was read before and logs an error, while records around a nested one may
 * decode on. CapturedLog must exist before the decoding call whose messages are checked.
 */
#include "CodecBytes.h"
#include "base/Log.h"
#include "net/proto/NetUtilcs.h"
#include "net/proto/ProtoRecords.h"

#include <gtest/gtest.h>

namespace {

// The decoder puts the record's type name after this text, so tests can tell which record failed.
constexpr const char* FailureText = "反序列化出错, type = ";

// Payloads for Login_S2C (code, id_info, userState, id_fight: four ints).
struct LoginCase {
    // Names the case in failure messages. The last member says whether exactly one error naming
    // Login_S2C is expected.
    const char* name;
    const char* payload;
    int32_t code;
    int32_t idInfo;
    bool fails;
};

// In these bytes tag 01 is int, 03 string, 04 list and 11 (17) MonsterData. In "00 01 02 05 01",
// index 0 and tag int are followed by length 2 and the value 05 01, low byte first, so 5 + 256 =
// 261. A length byte of 00 announces a four-byte length after it. Up to three bytes left at the
// end are too few for an entry and are passed over without an error.
const LoginCase loginCases[] = {
    {"empty payload keeps the defaults", "", 0, 0, false},
    {"two-byte int is 261", "00 01 02 05 01", 261, 0, false},
    {"five-byte int uses its first four", "00 01 05 01 00 00 00 09", 1, 0, false},
    {"one stray byte", "00 01 04 07 00 00 00 AA", 7, 0, false},
    {"three stray bytes", "00 01 04 07 00 00 00 AA BB CC", 7, 0, false},
    {"payload shorter than an entry", "00 01 04", 0, 0, false},
    {"long length form for a short value", "01 01 00 04 00 00 00 09 00 00 00", 0, 9, false},
    {"later entry overwrites", "00 01 04 01 00 00 00 00 01 04 02 00 00 00", 2, 0, false},
    {"index beyond the property list", "00 01 04 07 00 00 00  04 01 04 01 00 00 00  01 01 04 05 00 00 00", 7,
     0, true},
    {"string tag on an int property", "00 01 04 07 00 00 00  01 03 01 41", 7, 0, true},
    {"nested record tag on an int property", "01 11 07 00 01 04 01 00 00 00", 0, 0, true},
    {"list tag on an int property", "01 04 07 00 01 04 01 00 00 00", 0, 0, true},
    {"length runs past the end", "00 01 04 07 00 00 00  01 01 09 07 00 00 00", 7, 0, true},
    {"long length cut short", "00 01 04 07 00 00 00  01 01 00 04 00", 7, 0, true},
    {"negative long length", "00 01 04 07 00 00 00  01 01 00 FF FF FF FF 01 02 03", 7, 0, true},
    {"huge long length", "00 01 04 07 00 00 00  01 01 00 FF FF FF 7F 01 02 03", 7, 0, true},
};

// Fields read before a failure keep their values, and those after it stay at their defaults. The
// log is created anew for each case, so the error count belongs to that case alone.
TEST(CodecDecoding, EntriesDecodeByTheirHeaderAndFailuresCutTheRecord) {
    for (const LoginCase& c : loginCases) {
        CapturedLog log;
        const auto login = NetUtilcs::Deserialize<Login_S2C>(HexBytes(c.payload));
        EXPECT_EQ(login->code, c.code) << c.name;
        EXPECT_EQ(login->id_info, c.idInfo) << c.name;
        EXPECT_EQ(login->userState, 0) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Error, std::string(FailureText) + "Login_S2C"), c.fails ? 1 : 0)
            << c.name;
    }
}

TEST(CodecDecoding, FailureLogsTypeThenPayloadThenReason) {
    CapturedLog log;
    // The first entry is good, and the second names index 9 while Login_S2C has four properties.
    NetUtilcs::Deserialize<Login_S2C>(HexBytes("00 01 04 07 00 00 00  09 01 04 01 00 00 00"));
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[0].text, std::string(FailureText) + "Login_S2C");
    EXPECT_EQ(lines[1].level, LogLevel::Info);
    // The whole payload is listed in decimal, including the part read before the failure, with a
    // separator after the last byte too.
    EXPECT_EQ(lines[1].text, "0, 1, 4, 7, 0, 0, 0, 9, 1, 4, 1, 0, 0, 0, ");
    EXPECT_EQ(lines[2].level, LogLevel::Error);
    EXPECT_NE(lines[2].text.find("index 9"), std::string::npos) << lines[2].text;
}

TEST(CodecDecoding, BoolIsTrueOnlyForOne) {
    struct Case {
        const char* value;
        bool isUp;
    };
    for (const Case c :
         {Case{"01", true}, Case{"00", false}, Case{"02", false}, Case{"FF", false}, Case{"01 00", true}}) {
        // Builds one entry for index 2 with the bool tag and a length taken from the value. "01
        // 00" thus becomes 02 02 02 01 00, and still reads as true.
        const auto bytes = Concat(
            HexBytes("02 02"), Concat({static_cast<uint8_t>(HexBytes(c.value).size())}, HexBytes(c.value)));
        EXPECT_EQ(NetUtilcs::Deserialize<UpOrDownFightMonster_C2S>(bytes)->isUp, c.isUp) << c.value;
    }
    CapturedLog log;
    // No bytes at all count as false, but unlike the cases above this is logged as an error.
    EXPECT_FALSE(NetUtilcs::BytesToBool({}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error,bytes长度有问题"));
}

TEST(CodecDecoding, BytesToInt32PadsShortAndCutsLongInput) {
    struct Case {
        const char* bytes;
        int32_t value;
    };
    // The low byte comes first and missing high bytes count as zero, so 05 01 is 0x0105, or 261. A
    // fifth byte has no effect.
    for (const Case c : {Case{"", 0}, Case{"05", 5}, Case{"05 01", 261}, Case{"FF FF FF FF", -1},
                         Case{"01 02 03 04 05", 0x04030201}, Case{"00 00 00 80", INT32_MIN}}) {
        EXPECT_EQ(NetUtilcs::BytesToInt32(HexBytes(c.bytes)), c.value) << c.bytes;
    }
}

TEST(CodecDecoding, BrokenNestedMonsterCutsOnlyThatMonster) {
    MonsterData first;
    first.id = 11;
    first.listSkillId = {1, 2};
    MonsterData last;
    last.id = 33;
    last.decReward = "1_2";
    // Wraps a payload as a list element with position, tag and length. The length is a single
    // byte, so the payload must have 1 to 254 bytes.
    auto element = [](uint8_t position, const std::vector<uint8_t>& payload) {
        return Concat(
            {position, static_cast<uint8_t>(NetTag::MonsterData), static_cast<uint8_t>(payload.size())},
            payload);
    };
    // The middle monster sets its id, then names a property index MonsterData does not have.
    const auto broken = HexBytes("00 01 04 16 00 00 00  40 01 04 01 00 00 00  01 01 04 05 00 00 00");
    const auto listValue = Concat(Concat(element(0, NetUtilcs::Serialize(&first)), element(1, broken)),
                                  element(2, NetUtilcs::Serialize(&last)));
    // The list's length is also written as one byte below; 255 or more would need the long form.
    ASSERT_LT(listValue.size(), 255u);
    const auto payload = Concat(HexBytes("00 01 04 01 00 00 00  01 04"),
                                Concat({static_cast<uint8_t>(listValue.size())}, listValue));

    CapturedLog log;
    const auto reply = NetUtilcs::Deserialize<SendAnyMonsterData_S2C>(payload);
    EXPECT_EQ(reply->code, 1);
    ASSERT_EQ(reply->list.size(), 3u);
    EXPECT_EQ(reply->list[0], first);
    EXPECT_EQ(reply->list[1].id, 22);
    EXPECT_EQ(reply->list[1].id_monster, 0);
    // The list goes by the element's stated length, so the monster after the broken one is found
    // and read in full.
    EXPECT_EQ(reply->list[2], last);
    EXPECT_EQ(log.Count(LogLevel::Error, std::string(FailureText) + "MonsterData"), 1);
    // The outer reply logs nothing, because the failure ends within the nested record.
    EXPECT_EQ(log.Count(LogLevel::Error, std::string(FailureText) + "SendAnyMonsterData_S2C"), 0);
}

TEST(CodecDecoding, ListElementOfTheWrongTypeFailsTheEnclosingRecord) {
    CapturedLog log;
    // listUseMonsterId: an int, then a string element.
    const auto reply = NetUtilcs::Deserialize<MonsterStarUp_C2S>(
        HexBytes("00 01 04 03 00 00 00  02 04 0B  00 01 04 05 00 00 00  01 03 01 41"));
    // The length 0B is 11: seven bytes for the int element and four for the string. The 5 read
    // before the bad element stays in the list.
    EXPECT_EQ(reply->id_info, 3);
    EXPECT_EQ(reply->listUseMonsterId, std::vector<int32_t>{5});
    EXPECT_EQ(log.Count(LogLevel::Error, std::string(FailureText) + "MonsterStarUp_C2S"), 1);
}

TEST(CodecDecoding, ListElementTaggedAsListSpillsIntoTheSameList) {
    // [5, [6, 7], 8]
    const auto reply = NetUtilcs::Deserialize<MonsterStarUp_C2S>(
        HexBytes("02 04 1F  00 01 04 05 00 00 00  01 04 0E  00 01 04 06 00 00 00  01 01 04 07 00 00 00"
                 "  02 01 04 08 00 00 00"));
    // The outer length 1F is 31: 7 for the 5, 3 + 14 for the inner list, and 7 for the 8. The
    // inner values join the outer list in reading order, with no nesting kept.
    EXPECT_EQ(reply->listUseMonsterId, (std::vector<int32_t>{5, 6, 7, 8}));
}

TEST(CodecDecoding, RepeatedListEntriesAppendToTheSameList) {
    std::vector<uint8_t> payload;
    for (int32_t value = 0; value < 2000; ++value) {
        // A list entry of one element each time: 02 04 07, then 00 01 04 and the value.
        payload = Concat(payload, HexBytes("02 04 07  00 01 04"));
        const auto bytes = NetUtilcs::Int32ToBytes(value);
        payload.insert(payload.end(), bytes.begin(), bytes.end());
    }
    // Unlike a repeated int, which replaces the earlier value, a repeated list entry adds to the
    // list. The payload holds 2000 entries of ten bytes each.
    const auto starUp = NetUtilcs::Deserialize<MonsterStarUp_C2S>(payload);
    ASSERT_EQ(starUp->listUseMonsterId.size(), 2000u);
    EXPECT_EQ(starUp->listUseMonsterId.front(), 0);
    EXPECT_EQ(starUp->listUseMonsterId.back(), 1999);
}

// An element needs three header bytes and at least one byte of value, so a shorter list value
// cannot hold one. It is skipped without an error, and the next entry is still read.
TEST(CodecDecoding, ListValueOfThreeBytesOrFewerIsIgnored) {
    CapturedLog log;
    const auto reply =
        NetUtilcs::Deserialize<MonsterStarUp_C2S>(HexBytes("02 04 03 00 01 04  00 01 04 09 00 00 00"));
    EXPECT_TRUE(reply->listUseMonsterId.empty());
    EXPECT_EQ(reply->id_info, 9);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST(CodecDecoding, GenericValueDecoding) {
    EXPECT_EQ(std::get<int32_t>(NetUtilcs::GetObjValue(HexBytes("05 01"), NetTag::tag_int)), 261);
    // Three bytes of UTF-8 make one character here.
    EXPECT_EQ(std::get<std::string>(NetUtilcs::GetObjValue(HexBytes("E6 80 AA"), NetTag::tag_string)), "怪");
    EXPECT_FALSE(std::get<bool>(NetUtilcs::GetObjValue(HexBytes("02"), NetTag::tag_bool)));

    auto nested =
        NetUtilcs::GetObjValue(HexBytes("00 01 04 03 00 00 00  01 01 04 04 00 00 00"), NetTag::DailyData);
    // Points into the record owned by the variant, which must therefore outlive it.
    const auto* daily = RecordCast<DailyData>(std::get<std::unique_ptr<IProtoRecord>>(nested).get());
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->num_day, 3);
    EXPECT_EQ(daily->num_week, 4);

    CapturedLog log;
    // Tag 99 has no record type, so an "object" without properties is created. Index 0 is then
    // already out of its range, which explains the logged error.
    auto bare = NetUtilcs::GetObjValue(HexBytes("00 01 04 03 00 00 00"), static_cast<NetTag>(99));
    EXPECT_EQ(std::get<std::unique_ptr<IProtoRecord>>(bare)->TypeName(), "object");
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(FailureText) + "object"));
}

} // namespace

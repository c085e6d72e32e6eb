/*
 * Pins the text the decoder logs while NetUtilcs::isShowNetLog is on, and its silence while the
 * switch is off. The switch is static and shared by the whole process, so the fixture turns it on
 * for its own tests and off again afterwards; the quiet test relies on that.
 */
#include "CodecBytes.h"
#include "base/Log.h"
#include "net/proto/NetUtilcs.h"
#include "net/proto/ProtoRecords.h"

#include <gtest/gtest.h>

namespace {

class CodecTraceLog : public ::testing::Test {
protected:
    void SetUp() override { NetUtilcs::isShowNetLog = true; }
    void TearDown() override { NetUtilcs::isShowNetLog = false; }
};

TEST_F(CodecTraceLog, TracesRecordEntriesNestedRecordsAndValues) {
    GetInfo_S2C reply;
    reply.code = 1;
    reply.info.emplace().userName = "ab";
    // Serialized before the log is captured, so the lines checked come from decoding alone.
    const auto payload = NetUtilcs::Serialize(&reply);

    CapturedLog log;
    NetUtilcs::Deserialize<GetInfo_S2C>(payload);
    // Each text is looked up on its own, so the order of the lines is not pinned. The userName
    // entries show that the trace also follows the nested InfoData.
    for (const char* text :
         {"收到协议，正在解析 T = GetInfo_S2C", "start = 0, 长度:4",
          "序列化    信息: i = 0, tag = tag_int, length = 4", "name = code, 内容: length = 4", "值：1",
          "序列化    信息: i = 1, tag = InfoData", "数据结构值的Tag = InfoData",
          "name = userName, 内容: length = 2", "值：ab"}) {
        EXPECT_TRUE(log.Contains(LogLevel::Info, text)) << text;
    }
}

TEST_F(CodecTraceLog, TracesListEntries) {
    CapturedLog log;
    NetUtilcs::Deserialize<MonsterStarUp_C2S>(
        HexBytes("02 04 0E  00 01 04 05 00 00 00  01 01 04 06 00 00 00"));
    EXPECT_EQ(log.Count(LogLevel::Info, "序列化列表开始"), 1);
    // The list's 14 value bytes (0E) in decimal, with a separator after the last one too.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "0, 1, 4, 5, 0, 0, 0, 1, 1, 4, 6, 0, 0, 0, "));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "序列化列表信息: i = 1, tag = tag_int, length = 4"));
    EXPECT_EQ(log.Count(LogLevel::Info, "内容:length = 4"), 2);
    EXPECT_EQ(log.Count(LogLevel::Info, "list添加值"), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "值：6"));
}

// Deliberately outside the fixture: the same payload as above, with the switch left off.
TEST(CodecQuietLog, DecodingLogsNothingWhileTheSwitchIsOff) {
    CapturedLog log;
    NetUtilcs::Deserialize<MonsterStarUp_C2S>(
        HexBytes("02 04 0E  00 01 04 05 00 00 00  01 01 04 06 00 00 00"));
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace

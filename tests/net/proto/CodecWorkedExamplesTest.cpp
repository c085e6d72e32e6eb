/*
 * Compares encoded records byte by byte with frames written out by hand, then decodes them back. A
 * payload is a run of entries: property index, tag, value length, value. Frame and DecodeFrame
 * handle whole frames, while the last two tests call Serialize and Deserialize and so work on
 * payloads without the four header bytes.
 */
#include "CodecBytes.h"
#include "base/Log.h"
#include "net/proto/NetUtilcs.h"
#include "net/proto/ProtoRecords.h"

#include <gtest/gtest.h>

namespace {

// Packs a clone, because the envelope takes ownership of its record. The length passed as 0 is
// replaced by the real payload size in the header.
template <class T> std::vector<uint8_t> Frame(const T& record) {
    return NetUtilcs::PackNetMsg(NetMsgData(static_cast<uint16_t>(T::Id), record.Clone(), 0));
}

// Null when the frame gives no envelope or a record of another type.
template <class T> std::unique_ptr<T> DecodeFrame(const std::vector<uint8_t>& frame) {
    auto envelope = NetUtilcs::UnpackNetMsg(frame);
    if (!envelope || !RecordCast<T>(envelope->ProtoData.get())) {
        return nullptr;
    }
    // The cast is valid because RecordCast has just confirmed the type; release hands the
    // ownership over before the envelope is destroyed.
    return std::unique_ptr<T>(static_cast<T*>(envelope->ProtoData.release()));
}

TEST(CodecWorkedExamples, HeartBeatFrame) {
    HeartBeat_C2S heartBeat;
    heartBeat.id_info = 7;
    const auto frame = Frame(heartBeat);
    EXPECT_EQ(frame, HexBytes("07 00 65 00 00 01 04 07 00 00 00"));
    auto decoded = DecodeFrame<HeartBeat_C2S>(frame);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->id_info, 7);
}

TEST(CodecWorkedExamples, LoginLeavesTheEmptyPasswordOut) {
    Login_C2S login;
    login.account = "ab";
    login.password = "";
    const auto frame = Frame(login);
    // Length 5 is index, tag, size and the two letters; index 1, the password, has no entry.
    EXPECT_EQ(frame, HexBytes("05 00 03 00 00 03 02 61 62"));
    auto decoded = DecodeFrame<Login_C2S>(frame);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->account, "ab");
    // An empty text therefore does not survive the trip: it comes back absent, not as "".
    EXPECT_EQ(decoded->password, std::nullopt);
}

TEST(CodecWorkedExamples, StarUpWithAListOfInts) {
    MonsterStarUp_C2S starUp;
    starUp.id_info = 1;
    starUp.id_monsterSql = 2;
    starUp.listUseMonsterId = {5, 6};
    const auto frame = Frame(starUp);
    // 1F is 31: two int entries of 7 bytes, a list header of 3, and 0E = 14 bytes of elements.
    // Inside the list the index counts elements from 0.
    EXPECT_EQ(frame, HexBytes("1F 00 F9 03"
                              "00 01 04 01 00 00 00  01 01 04 02 00 00 00"
                              "02 04 0E  00 01 04 05 00 00 00  01 01 04 06 00 00 00"));
    auto decoded = DecodeFrame<MonsterStarUp_C2S>(frame);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, starUp);
}

TEST(CodecWorkedExamples, StringOf300BytesUsesTheLongLength) {
    Handshake handshake;
    handshake.strShow = std::string(300, 'z');
    const auto payload = NetUtilcs::Serialize(&handshake);
    // Ints of 0 are still written. For the text, a size byte of 0 announces a four-byte length,
    // low byte first: 2C 01 00 00 is 300.
    const auto expected = Concat(HexBytes("00 01 04 00 00 00 00  01 01 04 00 00 00 00  02 03 00 2C 01 00 00"),
                                 std::vector<uint8_t>(300, 'z'));
    EXPECT_EQ(payload, expected);
    EXPECT_EQ(NetUtilcs::Deserialize<Handshake>(payload)->strShow, handshake.strShow);
}

TEST(CodecWorkedExamples, GetInfoNestsTheInfoPayload) {
    GetInfo_S2C reply;
    reply.code = 1;
    InfoData& info = reply.info.emplace();
    info.id = 42;
    info.userName = "勇者";
    info.pos = "1_61,10,65";
    // The info is serialized alone first, since a nested record's value is exactly its own payload
    // behind the index, tag and size.
    const auto infoPayload = NetUtilcs::Serialize(&info);
    // The expected bytes below use a single size byte, which holds only for a short payload.
    ASSERT_LT(infoPayload.size(), 255u);
    ASSERT_EQ(infoPayload.front(), 0); // the nested entries start again at index 0

    const auto expected = Concat(HexBytes("00 01 04 01 00 00 00  01 0D"),
                                 Concat({static_cast<uint8_t>(infoPayload.size())}, infoPayload));
    EXPECT_EQ(NetUtilcs::Serialize(&reply), expected);
    EXPECT_EQ(*NetUtilcs::Deserialize<GetInfo_S2C>(expected), reply);
}

} // namespace

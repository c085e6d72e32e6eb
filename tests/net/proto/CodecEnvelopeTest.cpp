/*
 * Checks the frame envelope around a payload and the pool that recycles envelopes. A frame is a
 * two-byte payload length, a two-byte id, both low byte first, then the payload; unpacking turns
 * it into an envelope owning the decoded record, and packing goes the other way. The pool tests
 * share one static pool, so each expects to find it empty and drains it before it ends.
 */
#include "CodecBytes.h"
#include "net/proto/NetMsgDataPool.h"
#include "net/proto/NetUtilcs.h"
#include "net/proto/ProtoRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CodecEnvelope, UnpackFillsIdLengthAndRecord) {
    // Length 7, id 0x0065 = 101, then one entry: index 0, tag 1, size 4, value 7. The two EE bytes
    // lie past 4 + 7 = 11 and must not disturb the result.
    const auto frame = HexBytes("07 00 65 00 00 01 04 07 00 00 00  EE EE");
    const auto envelope = NetUtilcs::UnpackNetMsg(frame);
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->ProtoId, 101);
    EXPECT_EQ(envelope->MsgLength, 7);
    const auto* heartBeat = RecordCast<HeartBeat_C2S>(envelope->ProtoData.get());
    ASSERT_TRUE(heartBeat);
    EXPECT_EQ(heartBeat->id_info, 7);
    EXPECT_EQ(RecordCast<HeartBeat_S2C>(envelope->ProtoData.get()), nullptr);
}

TEST(CodecEnvelope, IdOutsideTheCatalogGivesAnEnvelopeWithoutRecord) {
    for (const uint16_t id : {uint16_t(5), uint16_t(1005), uint16_t(3601), uint16_t(65535)}) {
        auto frame = HexBytes("07 00 00 00 00 01 04 07 00 00 00");
        // The id goes in low byte first: 3601 is 0x0E11, so bytes 2 and 3 become 11 0E.
        frame[2] = static_cast<uint8_t>(id);
        frame[3] = static_cast<uint8_t>(id >> 8);
        const auto envelope = NetUtilcs::UnpackNetMsg(frame);
        ASSERT_TRUE(envelope) << id;
        EXPECT_EQ(envelope->ProtoId, id);
        EXPECT_EQ(envelope->MsgLength, 7);
        EXPECT_EQ(envelope->ProtoData, nullptr) << id;
    }
}

TEST(CodecEnvelope, EmptyPayloadDecodesToDefaults) {
    // E0 07 is 0x07E0 = 2016. A length of zero is a valid frame, and properties without an entry
    // keep their defaults.
    const auto envelope = NetUtilcs::UnpackNetMsg(HexBytes("00 00 E0 07")); // RoundInfo_S2C
    ASSERT_TRUE(envelope);
    const auto* round = RecordCast<RoundInfo_S2C>(envelope->ProtoData.get());
    ASSERT_TRUE(round);
    EXPECT_EQ(*round, RoundInfo_S2C{});
}

TEST(CodecEnvelope, PackOfAnEnvelopeWithoutRecordIsAHeader) {
    // 2114 is 0x0842, hence 42 08 after a zero length.
    EXPECT_EQ(NetUtilcs::PackNetMsg(NetMsgData(2114, nullptr, 0)), HexBytes("00 00 42 08"));
}

TEST(CodecEnvelope, PayloadBeyondTheLengthFieldIsRefused) {
    GetAllItem_S2C items;
    // 70000 bytes cannot be stated in two bytes, whose limit is 65535; packing has to throw rather
    // than write a wrapped length.
    items.itemString = std::string(70000, '1');
    EXPECT_THROW(NetUtilcs::PackNetMsg(NetMsgData(3102, items.Clone(), 0)), std::length_error);
}

TEST(CodecEnvelope, ResetClearsEverything) {
    NetMsgData envelope(3, std::make_unique<Login_C2S>(), 9);
    envelope.Reset();
    EXPECT_EQ(envelope.ProtoId, 0);
    EXPECT_EQ(envelope.MsgLength, 0);
    EXPECT_EQ(envelope.ProtoData, nullptr);
}

TEST(CodecEnvelope, PoolHandsOutRecycledEnvelopesOldestFirst) {
    ASSERT_EQ(NetMsgDataPool::PooledCount(), 0u);
    auto first = NetMsgDataPool::GetMsgData(1, std::make_unique<Register_C2S>(), 0);
    auto second = NetMsgDataPool::GetMsgData(2, nullptr, 4);
    // The addresses are taken before the moves below empty both pointers; they are what identifies
    // the recycled objects later.
    const NetMsgData* firstAddress = first.get();
    const NetMsgData* secondAddress = second.get();
    NetMsgDataPool::RecyleMsgData(std::move(first));
    NetMsgDataPool::RecyleMsgData(std::move(second));
    EXPECT_EQ(NetMsgDataPool::PooledCount(), 2u);

    auto reused = NetMsgDataPool::GetMsgData(9, std::make_unique<HeartBeat_C2S>(), 7);
    // The envelope recycled first comes back first, with its old Register_C2S record replaced by
    // the new one.
    EXPECT_EQ(reused.get(), firstAddress);
    EXPECT_EQ(reused->ProtoId, 9);
    EXPECT_EQ(reused->MsgLength, 7);
    EXPECT_TRUE(RecordCast<HeartBeat_C2S>(reused->ProtoData.get()));
    auto next = NetMsgDataPool::GetMsgData(10, nullptr, 0);
    EXPECT_EQ(next.get(), secondAddress);
    EXPECT_EQ(next->ProtoData, nullptr);
    EXPECT_EQ(NetMsgDataPool::PooledCount(), 0u);
}

// A burst of envelopes handed back keeps no more than the cap; the rest are freed.
TEST(CodecEnvelope, PoolKeepsNoMoreThanItsCap) {
    ASSERT_EQ(NetMsgDataPool::PooledCount(), 0u);
    std::vector<std::unique_ptr<NetMsgData>> burst;
    // The whole burst stays alive while it is built, so more envelopes than the cap exist when
    // they are handed back.
    for (size_t i = 0; i < NetMsgDataPool::MaxPooled + 10; ++i)
        burst.push_back(NetMsgDataPool::GetMsgData(1, std::make_unique<HeartBeat_C2S>(), 0));
    for (auto& envelope : burst)
        NetMsgDataPool::RecyleMsgData(std::move(envelope));
    EXPECT_EQ(NetMsgDataPool::PooledCount(), NetMsgDataPool::MaxPooled);
    // Each returned envelope is dropped at once and so freed, not recycled, which leaves the pool
    // empty for other tests.
    for (size_t i = 0; i < NetMsgDataPool::MaxPooled; ++i)
        NetMsgDataPool::GetMsgData(0, nullptr, 0);
    EXPECT_EQ(NetMsgDataPool::PooledCount(), 0u);
}

} // namespace

/*
 * Feeds damaged, random, deeply nested and truncated input to the decoder and checks that what
 * comes out is still a consistent record, or nothing when the frame is too short. The random tests
 * build frames with a correct header and pass them to ExpectStableReencoding, which decodes and
 * encodes repeatedly until the bytes must settle. The random generators have fixed seeds, so a
 * failing frame turns up again on the next run.
 */
#include "CodecBytes.h"
#include "RecordFiller.h"
#include "base/Log.h"
#include "net/proto/NetUtilcs.h"
#include "net/proto/ProtoCatalog.h"
#include "net/proto/ProtoRecords.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// One decode and encode. The record moves from the old envelope to a new one, and the length of 0
// is harmless because PackNetMsg writes the length from the payload.
std::vector<uint8_t> Repack(const std::vector<uint8_t>& frame) {
    auto envelope = NetUtilcs::UnpackNetMsg(frame);
    EXPECT_TRUE(envelope && envelope->ProtoData);
    return NetUtilcs::PackNetMsg(NetMsgData(envelope->ProtoId, std::move(envelope->ProtoData), 0));
}

// Whatever hostile bytes decode to re-encodes to a frame that then stays the same through every
// further decode and encode. The first pass may still drop elements that encode to nothing, which
// shifts the numbering of the list elements after them, hence the comparison from the second pass.
// Catches decoders that keep garbage, read past their value, or lose what they read.
void ExpectStableReencoding(const std::vector<uint8_t>& frame) {
    auto envelope = NetUtilcs::UnpackNetMsg(frame);
    if (!envelope) {
        // No envelope is acceptable only when the frame is shorter than its four header bytes plus
        // the length it announces.
        EXPECT_LT(frame.size(), NetUtilcs::GetUnpackNetMsgLength(frame) + 4u);
        return;
    }
    const bool known = ProtoCatalog::FindMessage(envelope->ProtoId) != nullptr;
    // Bad payload bytes under a known id still have to give a record; a missing record is reserved
    // for ids the catalog lacks.
    ASSERT_EQ(envelope->ProtoData != nullptr, known);
    if (!known) {
        return;
    }
    // Packs a clone, because the envelope's own record is needed for the type comparison at the
    // end.
    const auto once = NetUtilcs::PackNetMsg(NetMsgData(envelope->ProtoId, envelope->ProtoData->Clone(), 0));
    const auto twice = Repack(once);
    EXPECT_EQ(Repack(twice), twice);
    EXPECT_EQ(NetUtilcs::UnpackNetMsg(twice)->ProtoData->TypeName(), envelope->ProtoData->TypeName());
}

// One frame per message type in the catalog. Each record gets a new RecordFiller, so its values do
// not depend on the types visited before it.
std::vector<std::vector<uint8_t>> ValidFrames() {
    std::vector<std::vector<uint8_t>> frames;
    ProtoCatalog::ForEachMessageType([&](auto type) {
        using T = typename decltype(type)::type;
        auto record = std::make_unique<T>();
        RecordFiller().Fill(*record);
        frames.push_back(
            NetUtilcs::PackNetMsg(NetMsgData(static_cast<uint16_t>(T::Id), std::move(record), 0)));
    });
    return frames;
}

TEST(CodecHostileInput, MutatedFramesDecodeToStableRecords) {
    CapturedLog log; // keeps the expected decode failures out of the test output
    std::mt19937 random(20261223);
    for (const auto& valid : ValidFrames()) {
        for (int round = 0; round < 40; ++round) {
            auto frame = valid;
            const int flips = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < flips; ++i) {
                // Starts at 4 to leave length and id intact, so the frame still reaches the
                // decoder of its own type. The modulus needs a payload of at least one byte.
                const size_t at = 4 + random() % (frame.size() - 4);
                frame[at] = static_cast<uint8_t>(random());
            }
            ExpectStableReencoding(frame);
        }
    }
}

TEST(CodecHostileInput, RandomBytesUnderEveryIdDecodeToStableRecords) {
    CapturedLog log;
    std::mt19937 random(7);
    for (const ProtoRecordInfo& message : ProtoCatalog::Messages()) {
        for (int round = 0; round < 30; ++round) {
            // At most 199 bytes, so the size fits the low length byte and the high one in the
            // frame below can stay 0.
            std::vector<uint8_t> payload(random() % 200);
            for (auto& byte : payload) {
                // Small values hit the index, tag and length bytes that mean something.
                byte = static_cast<uint8_t>(random() % 3 == 0 ? random() : random() % 24);
            }
            std::vector<uint8_t> frame{static_cast<uint8_t>(payload.size()), 0,
                                       static_cast<uint8_t>(*message.id),
                                       static_cast<uint8_t>(*message.id >> 8)};
            ExpectStableReencoding(Concat(frame, payload));
        }
    }
}

TEST(CodecHostileInput, DeeplyNestedListsNeitherRecurseNorLoseTheInnermostValue) {
    // The innermost entry is the int 7; each pass wraps the value in one more list entry of index
    // 0. With 3 to 7 bytes added per level the result outgrows a frame's two-byte length, so it
    // goes straight to Deserialize as a payload.
    std::vector<uint8_t> value = HexBytes("00 01 04 07 00 00 00");
    for (int depth = 0; depth < 20000; ++depth) {
        auto header = Concat({0, static_cast<uint8_t>(NetTag::tag_list)},
                             NetUtilcs::LengthToBytes(int32_t(value.size())));
        value = Concat(header, value);
    }
    // Index 2 is listUseMonsterId, the property that takes the list.
    const auto payload = Concat({2, static_cast<uint8_t>(NetTag::tag_list)},
                                Concat(NetUtilcs::LengthToBytes(int32_t(value.size())), value));
    const auto starUp = NetUtilcs::Deserialize<MonsterStarUp_C2S>(payload);
    // Inner lists are flattened into the outer one, so the single 7 arrives as its only element.
    EXPECT_EQ(starUp->listUseMonsterId, std::vector<int32_t>{7});
}

TEST(CodecHostileInput, ShortAndTruncatedFramesGiveNothing) {
    struct Case {
        const char* bytes;
        int lengthErrors;
        int frameErrors;
    };
    // The first two inputs cannot supply the two length bytes. The third states 7 but breaks off
    // inside the id, and the last holds 6 of its 7 payload bytes. Both counts cover the two calls
    // made per case.
    const Case cases[] = {
        {"", 1, 1},
        {"07", 1, 1},
        {"07 00 65", 0, 1},
        {"07 00 65 00 00 01 04 07 00 00", 0, 1},
    };
    for (const Case& c : cases) {
        // A new log per case keeps the counts from adding up.
        CapturedLog log;
        const auto bytes = HexBytes(c.bytes);
        const uint16_t length = NetUtilcs::GetUnpackNetMsgLength(bytes);
        EXPECT_EQ(length, bytes.size() >= 2 ? 7 : 0) << c.bytes;
        EXPECT_EQ(NetUtilcs::UnpackNetMsg(bytes), nullptr) << c.bytes;
        EXPECT_EQ(log.Count(LogLevel::Error, "Error, reader.ReadUInt16()错误"), c.lengthErrors) << c.bytes;
        EXPECT_EQ(log.Count(LogLevel::Error, "协议长度错误"), c.frameErrors) << c.bytes;
    }
}

} // namespace

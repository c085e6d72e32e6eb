/*
 * Sends each record type in the catalog through the codec and back and compares the result with
 * the original. RecordFiller first gives the fields values, and ExpectEveryPropertySet proves that
 * they differ from the defaults, so a lost field cannot go unnoticed. Messages travel in a full
 * frame, while nested records are serialized alone. A last test checks the exact entries of two
 * small requests.
 */
#include "RecordFiller.h"
#include "base/Log.h"
#include "net/proto/NetUtilcs.h"
#include "net/proto/ProtoCatalog.h"
#include "net/proto/ProtoRecordFields.h"
#include "net/proto/ProtoRecords.h"

#include <gtest/gtest.h>

namespace {

// A field left at its default would compare equal after decoding even if the codec had dropped it,
// so a weak filler has to fail here first.
template <class T> void ExpectEveryPropertySet(const T& record) {
    const T defaults;
    ForEachField<T>([&](const auto& field) {
        EXPECT_FALSE(record.*field.member == defaults.*field.member) << T::RecordName << "." << field.name;
    });
}

template <class T> void ExpectMessageRoundTrip() {
    T original;
    RecordFiller().Fill(original);
    ExpectEveryPropertySet(original);

    // A clone goes into the message, leaving the original untouched for the comparison. The frame
    // is four header bytes followed by the payload, hence the 4 taken off below.
    const auto frame = NetUtilcs::PackNetMsg(NetMsgData(static_cast<uint16_t>(T::Id), original.Clone(), 0));
    // The encoder sizes a record before writing it; the two must agree to the byte.
    EXPECT_EQ(original.PayloadSize(), frame.size() - 4) << T::RecordName;
    const auto envelope = NetUtilcs::UnpackNetMsg(frame);
    ASSERT_TRUE(envelope) << T::RecordName;
    EXPECT_EQ(envelope->ProtoId, static_cast<uint16_t>(T::Id));
    EXPECT_EQ(envelope->MsgLength, frame.size() - 4);
    const T* decoded = RecordCast<T>(envelope->ProtoData.get());
    ASSERT_TRUE(decoded) << T::RecordName;
    EXPECT_TRUE(*decoded == original) << T::RecordName;
}

TEST(CatalogRoundTrip, EveryMessageKeepsEveryProperty) {
    CapturedLog log;
    int messages = 0;
    // The callback gets a small value whose nested type names the record, which is how a runtime
    // loop reaches a template.
    ProtoCatalog::ForEachMessageType([&](auto type) {
        ExpectMessageRoundTrip<typename decltype(type)::type>();
        ++messages;
    });
    // Shows that the loop really visited the messages. Adding one to the catalog means raising
    // this number.
    EXPECT_EQ(messages, 108);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST(CatalogRoundTrip, EveryNestedRecordKeepsEveryPropertyAndClones) {
    int nested = 0;
    ProtoCatalog::ForEachNestedType([&](auto type) {
        using T = typename decltype(type)::type;
        T original;
        RecordFiller().Fill(original);
        ExpectEveryPropertySet(original);
        const auto payload = NetUtilcs::Serialize(&original);
        EXPECT_EQ(original.PayloadSize(), payload.size()) << T::RecordName;
        EXPECT_TRUE(*NetUtilcs::Deserialize<T>(payload) == original) << T::RecordName;

        // The clone is held through its base type, so it must also report the right tag and cast
        // back to T.
        const auto clone = original.Clone();
        ASSERT_TRUE(RecordCast<T>(clone.get()));
        EXPECT_TRUE(*RecordCast<T>(clone.get()) == original);
        EXPECT_EQ(clone->GetTag(), T::Tag);
        ++nested;
    });
    EXPECT_EQ(nested, 18);
}

TEST(CatalogRoundTrip, RequestsCarryOnlyTheirSetProperties) {
    BeginFightNpc_C2S fight;
    fight.id_info = 5;
    fight.id_npc = 6;
    fight.id_fightType = 3;
    std::vector<uint8_t> indexes;
    const auto payload = NetUtilcs::Serialize(&fight);
    // An int entry takes seven bytes: index, tag, length and four bytes of value. Steps of seven
    // therefore land on the index bytes, and three entries make 21 bytes.
    for (size_t at = 0; at < payload.size(); at += 7) {
        indexes.push_back(payload[at]);
    }
    EXPECT_EQ(payload.size(), 21u);
    EXPECT_EQ(indexes, (std::vector<uint8_t>{0, 1, 2}));

    Register_C2S registration;
    registration.userData.emplace().userAccount = "hero";
    registration.userData->userPassword = "";
    // The empty password has index 2 and yields no entry. The account takes 3 header bytes and 4
    // letters, so the entries start at 0, 7 and 14.
    const auto user = NetUtilcs::Serialize(&*registration.userData);
    // id (0), userAccount (1), id_info (3)
    EXPECT_EQ(user.size(), 7u + 3u + 4u + 7u);
    EXPECT_EQ(user[0], 0);
    EXPECT_EQ(user[7], 1);
    EXPECT_EQ(user[14], 3);
}

} // namespace

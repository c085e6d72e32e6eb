/*
 * Turns the entries of a payload into typed field values, checking an entry's tag against its
 * property before the value is read. DecodeNested cuts a payload with ProtoEntryReader; an entry
 * goes to DecodeFieldAt, either in line or through the table of DecodeRecordEntry, and from there
 * to the Decode overload for the member's type. Lists go on to NetUtilcs::SetListValue, which
 * calls AppendElement for their elements, and a nested record leads back to DecodeNested. Errors
 * travel as exceptions to the nearest enclosing DecodeNested, which logs them, or to the caller of
 * DecodeRecordEntry if there is none.
 */
#pragma once

#include "net/proto/NetLogTrace.h"
#include "net/proto/NetUtilcs.h"
#include "net/proto/ProtoDecodeError.h"
#include "net/proto/ProtoEntryReader.h"
#include "net/proto/ProtoField.h"
#include "net/proto/ProtoFieldEncoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// The decoding of each property kind, and the list operations of NetUtilcs. Each record dispatches an
// entry by its index through a table of typed decoders, so a value is read straight into its field.
class ProtoFieldDecoder {
public:
    // The table holds one function pointer per property and is built at compile time for each
    // record type. An index at or past its size, such as 3 for a record of three properties,
    // throws before the table is touched.
    template <class R> static void DecodeRecordEntry(R& record, const ProtoEntry& entry) {
        static constexpr auto table = MakeDecodeTable<R>(std::make_index_sequence<FieldCount<R>>{});
        if (entry.index >= table.size()) [[unlikely]] {
            ThrowBeyondProperties(entry.index, table.size(), R::RecordName);
        }
        table[entry.index](record, entry);
    }

    static void AppendElement(std::vector<int32_t>& list, const ProtoEntry& entry,
                              const ProtoProperty& property, const IProtoRecord& record) {
        ExpectTag(entry, NetTag::tag_int, property, record);
        Appending();
        list.push_back(ReadInt(entry));
    }

    static void AppendElement(std::vector<std::string>& list, const ProtoEntry& entry,
                              const ProtoProperty& property, const IProtoRecord& record) {
        ExpectTag(entry, NetTag::tag_string, property, record);
        Appending();
        list.push_back(ReadString(entry));
    }

    template <ProtoRecordType T>
    static void AppendElement(std::vector<T>& list, const ProtoEntry& entry, const ProtoProperty& property,
                              const IProtoRecord& record) {
        ExpectTag(entry, T::Tag, property, record);
        TraceNestedTag(entry.tag);
        Appending();
        // The element joins the list before it is decoded, so one whose payload breaks midway
        // stays there, and the elements after it are still read.
        DecodeNested(list.emplace_back(), entry.value);
    }

    // NetUtilcs::SetPropertyInfoValue for a record of known type: each entry goes straight to its
    // field's decoder, and a failure cuts this record only.
    template <ProtoRecordType T> static void DecodeNested(T& record, std::span<const uint8_t> payload) {
        try {
            ProtoEntryReader reader(payload);
            ProtoEntry entry;
            // Reads one entry ahead: while more is true, entry holds the next one to decode.
            // DecodeInFieldOrder takes over this state and hands it back.
            bool more = NextEntry(reader, entry);
            // For entries with the indexes 0, 2, 1 in a record of four properties, steps 0 and 2
            // decode the first two in line, a gap being no obstacle. Step 3 does not match index
            // 1, so the loop below decodes that entry through the table.
            DecodeInFieldOrder(record, reader, entry, more, std::make_index_sequence<FieldCount<T>>{});
            for (; more; more = NextEntry(reader, entry)) {
                DecodeRecordEntry(record, entry);
            }
        } catch (const std::exception& failure) {
            // Nothing is rolled back: fields set before the failure keep their values, and the
            // rest of this payload is dropped.
            NetUtilcs::LogDecodeFailure(record, payload, failure);
        }
    }

private:
    [[gnu::always_inline]] static bool NextEntry(ProtoEntryReader& reader, ProtoEntry& entry) {
        const bool more = reader.Next(entry);
        if (more && NetUtilcs::isShowNetLog) {
            NetLogTrace::RecordEntry(entry);
        }
        return more;
    }

    // Entries come in property order: each is decoded in line while it names the next property;
    // the first one out of that order leaves the rest to the table of decoders, in the same order.
    template <class R, size_t... I>
    static void DecodeInFieldOrder(R& record, ProtoEntryReader& reader, ProtoEntry& entry, bool& more,
                                   std::index_sequence<I...>) {
        ((more && entry.index == I ? (DecodeFieldAt<R, I>(record, entry), more = NextEntry(reader, entry))
                                   : false),
         ...);
    }

    template <class R, size_t... I> static constexpr auto MakeDecodeTable(std::index_sequence<I...>) {
        return std::array<void (*)(R&, const ProtoEntry&), sizeof...(I)>{&DecodeFieldAt<R, I>...};
    }

    template <class R, size_t I> static void DecodeFieldAt(R& record, const ProtoEntry& entry) {
        // The field and its property share the index I, since PropertyListOf is built from the
        // same tuple. The member's type then selects the Decode overload at compile time.
        constexpr const auto& field = std::get<I>(RecordFields<R>::fields);
        const ProtoProperty& property = PropertyListOf<R>[I];
        if (NetUtilcs::isShowNetLog) {
            NetLogTrace::PropertyContent(property.name, entry);
        }
        Decode(record.*field.member, entry, property, record);
    }

    static void Decode(int32_t& value, const ProtoEntry& entry, const ProtoProperty& property,
                       const IProtoRecord& record) {
        ExpectTag(entry, NetTag::tag_int, property, record);
        value = ReadInt(entry);
    }

    static void Decode(bool& value, const ProtoEntry& entry, const ProtoProperty& property,
                       const IProtoRecord& record) {
        ExpectTag(entry, NetTag::tag_bool, property, record);
        value = NetUtilcs::BytesToBool(entry.value);
        if (NetUtilcs::isShowNetLog) {
            NetLogTrace::Value(value);
        }
    }

    static void Decode(std::optional<std::string>& text, const ProtoEntry& entry,
                       const ProtoProperty& property, const IProtoRecord& record) {
        ExpectTag(entry, NetTag::tag_string, property, record);
        // An entry with an empty value yields a present but empty string, unlike the absent one a
        // fresh record keeps when no entry arrives.
        text = ReadString(entry);
    }

    template <ProtoRecordType T>
    static void Decode(std::optional<T>& nested, const ProtoEntry& entry, const ProtoProperty& property,
                       const IProtoRecord& record) {
        ExpectTag(entry, T::Tag, property, record);
        TraceNestedTag(entry.tag);
        // emplace discards an earlier value, so a repeated entry starts over from a fresh record
        // instead of merging into the old one.
        DecodeNested(nested.emplace(), entry.value);
    }

    template <class E>
    static void Decode(std::vector<E>& list, const ProtoEntry& entry, const ProtoProperty& property,
                       IProtoRecord& record) {
        ExpectTag(entry, NetTag::tag_list, property, record);
        // Unlike the single values, a repeated list entry adds to what is there, because
        // SetListValue appends without clearing.
        NetUtilcs::SetListValue(record, property, list, entry.value, entry.tag);
    }

    static int32_t ReadInt(const ProtoEntry& entry) {
        // Four bytes, as the encoder writes them, are joined here with the lowest first: 44, 1, 0,
        // 0 gives 1 * 256 + 44 = 300. Other lengths go to BytesToInt32, and p is not read for
        // them.
        const uint8_t* p = entry.value.data();
        const int32_t value = entry.value.size() == 4
                                  ? static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 |
                                                         uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24)
                                  : NetUtilcs::BytesToInt32(entry.value);
        if (NetUtilcs::isShowNetLog) {
            NetLogTrace::Value(value);
        }
        return value;
    }

    static std::string ReadString(const ProtoEntry& entry) {
        std::string text(entry.value.begin(), entry.value.end());
        if (NetUtilcs::isShowNetLog) {
            NetLogTrace::Value(text);
        }
        return text;
    }

    static void TraceNestedTag(NetTag tag) {
        if (NetUtilcs::isShowNetLog) {
            NetLogTrace::NestedTag(tag);
        }
    }

    static void Appending() {
        if (NetUtilcs::isShowNetLog) {
            NetLogTrace::ListAppend();
        }
    }

    static void ExpectTag(const ProtoEntry& entry, NetTag expected, const ProtoProperty& property,
                          const IProtoRecord& record) {
        // Must run before the value is interpreted, as ReadInt and ReadString do not look at the
        // tag themselves.
        if (entry.tag != expected) [[unlikely]] {
            ThrowWrongTag(entry, property, record);
        }
    }

    // Kept out of line and marked cold, so that building the message adds no code to the decoders'
    // normal path.
    [[noreturn, gnu::cold, gnu::noinline]] static void ThrowBeyondProperties(size_t index, size_t count,
                                                                             std::string_view recordName) {
        throw ProtoDecodeError("index " + std::to_string(index) + " is beyond the " + std::to_string(count) +
                               " properties of " + std::string(recordName));
    }

    [[noreturn, gnu::cold, gnu::noinline]] static void
    ThrowWrongTag(const ProtoEntry& entry, const ProtoProperty& property, const IProtoRecord& record) {
        throw ProtoDecodeError("tag " + NetLogTrace::TagName(entry.tag) + " does not fit property " +
                               std::string(property.name) + " of " + std::string(record.TypeName()));
    }
};

// Appends the elements of a list value to list and keeps what it already holds. A malformed or
// wrongly tagged entry throws, and the elements added before it remain. The record and property
// serve to word that error.
template <class E>
void NetUtilcs::SetListValue(IProtoRecord& record, const ProtoProperty& property, std::vector<E>& list,
                             std::span<const uint8_t> value, NetTag tag) {
    // ProtoEntryReader reports the end when three bytes or fewer remain, so a shorter value could
    // not yield an entry.
    constexpr size_t MinimumListValue = 4;
    if (tag != NetTag::tag_list || value.size() < MinimumListValue) {
        return;
    }
    if (isShowNetLog) {
        NetLogTrace::ListStart(value);
    }
    // An element tagged as a list spills its own elements into this list. Walked with an explicit
    // stack rather than recursion, so hostile nesting cannot run the stack out.
    ProtoEntryReader reader(value);
    // Grows geometrically: a hostile payload may repeat the same list entry thousands of times.
    // An int entry is seven bytes, so an int list is sized from its length without a walk.
    const size_t entries =
        std::is_same_v<E, int32_t> ? value.size() / ProtoFieldEncoder::IntEntrySize : reader.CountEntries();
    // This is an estimate: elements inside a nested list are not counted one by one. The list
    // still grows by itself where it falls short, so the result does not depend on it.
    const size_t needed = list.size() + entries;
    if (needed > list.capacity()) {
        // With 100 elements in a capacity of 100 and one more entry, needed is 101 but room for
        // 200 is reserved. Reserving just 101 could move the elements again on each repeat.
        list.reserve(std::max(needed, list.capacity() * 2));
    }
    // Readers of the outer lists, innermost last. Each stands just past the list entry it was left
    // at, because Next moves on before the reader is pushed.
    std::vector<ProtoEntryReader> enclosing;
    ProtoEntry entry;
    for (;;) {
        if (!reader.Next(entry)) {
            // A finished list hands back to the one around it; the outermost has none, which ends
            // the walk.
            if (enclosing.empty()) {
                return;
            }
            reader = enclosing.back();
            enclosing.pop_back();
            continue;
        }
        if (isShowNetLog) {
            NetLogTrace::ListEntry(entry);
            NetLogTrace::ListContent(entry);
        }
        if (entry.tag == NetTag::tag_list) {
            if (entry.value.size() >= MinimumListValue) {
                // The current reader is saved before it is replaced, so the elements come out in
                // wire order: 1, [2, 3], 4 is appended as 1, 2, 3, 4.
                enclosing.push_back(reader);
                reader = ProtoEntryReader(entry.value);
            }
            continue;
        }
        // The entry's index plays no part in placing the element. Elements go in by arrival, so
        // the gaps the encoder leaves for empty elements close up here.
        ProtoFieldDecoder::AppendElement(list, entry, property, record);
    }
}

// ElementsSize counts an empty element as nothing, just as WriteElements leaves it out, so both
// arrive at the same length. WordSlack takes the overhang of the last word and the resize cuts it
// off; an empty list gives an empty vector.
template <class E> std::vector<uint8_t> NetUtilcs::ObjToBytes(const std::vector<E>& list) {
    std::vector<uint8_t> bytes(ProtoFieldEncoder::ElementsSize(list) + ProtoFieldEncoder::WordSlack);
    const uint8_t* end = ProtoFieldEncoder::WriteElements(bytes.data(), list);
    bytes.resize(static_cast<size_t>(end - bytes.data()));
    return bytes;
}

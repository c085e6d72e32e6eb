/*
 * Turns records into entries of index, tag, length and value, and back. EncodeRecord walks the
 * fields in order and the Encode overload for each type appends to one shared buffer; nested
 * records and lists reserve their header with BeginEntry and settle it with EndEntry. Decoding
 * goes the other way: DecodeRecordEntry uses the entry's index to pick a Decode overload, which
 * checks the tag before reading. Lists pass on to SetListValue, which calls back into
 * AppendElement for each element.
 */
#pragma once

#include "base/Log.h"
#include "net/NetLogTrace.h"
#include "net/NetUtilcs.h"
#include "net/ProtoDecodeError.h"
#include "net/ProtoEntryReader.h"
#include "net/ProtoField.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The typed encoding and decoding of each property kind. Records reach it through ProtoRecords.cpp,
// so a property is written and read without any per-property allocation beyond its value.
class ProtoFieldCodec {
public:
    // Up to this length one byte is enough; 255 already takes the long form, 00 FF 00 00 00. The
    // byte 0 can't stand for an empty value, as it marks that form.
    static constexpr size_t MaxShortLength = 254;

    // Writes the low byte first whatever the machine's own order: 300 becomes 2C 01 00 00.
    static void AppendInt32(std::vector<uint8_t>& out, int32_t value) {
        const auto bits = static_cast<uint32_t>(value);
        const size_t size = out.size();
        out.resize(size + 4);
        uint8_t* p = out.data() + size;
        p[0] = static_cast<uint8_t>(bits);
        p[1] = static_cast<uint8_t>(bits >> 8);
        p[2] = static_cast<uint8_t>(bits >> 16);
        p[3] = static_cast<uint8_t>(bits >> 24);
    }

    // The length must be above zero, since a written 0 would make the reader take the next four
    // bytes as a length. Callers leave out empty texts for this reason.
    static void AppendHeader(std::vector<uint8_t>& out, uint8_t index, NetTag tag, size_t length) {
        out.push_back(index);
        out.push_back(static_cast<uint8_t>(tag));
        if (length <= MaxShortLength) {
            out.push_back(static_cast<uint8_t>(length));
        } else {
            out.push_back(0);
            AppendInt32(out, static_cast<int32_t>(length));
        }
    }

    // An entry whose length is known only once its value is written: a one-byte length is
    // reserved and widened afterwards when the value turns out longer than 254 bytes.
    static size_t BeginEntry(std::vector<uint8_t>& out, uint8_t index, NetTag tag) {
        // An offset rather than a pointer, because the buffer may move as the value is appended.
        const size_t mark = out.size();
        out.push_back(index);
        out.push_back(static_cast<uint8_t>(tag));
        out.push_back(0);
        return mark;
    }

    // False, with the entry removed, when the value came out empty.
    static bool EndEntry(std::vector<uint8_t>& out, size_t mark) {
        // The three bytes are the index, the tag and the reserved length: with mark 10 and a
        // buffer of 25 bytes, the value is 12 long.
        const size_t length = out.size() - mark - 3;
        if (length == 0) {
            out.resize(mark);
            return false;
        }
        if (length <= MaxShortLength) {
            out[mark + 2] = static_cast<uint8_t>(length);
            return true;
        }
        const std::array<uint8_t, 4> bytes = NetUtilcs::Int32ToBytes(static_cast<int32_t>(length));
        // The reserved 0 stays as the mark of the long form, and the value shifts by four bytes to
        // make room. Entries inside the value hold lengths and no offsets, so they survive the
        // shift, and the marks of enclosing entries lie before it.
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(mark + 3), bytes.begin(), bytes.end());
        return true;
    }

    template <class R> static void EncodeRecord(const R& record, std::vector<uint8_t>& out) {
        uint8_t index = 0;
        // The index advances even when Encode writes nothing, so later fields keep their numbers:
        // if the second of three is an absent text, the entries carry 0 and 2. Reordering a
        // record's fields therefore changes its encoding.
        ForEachField<R>([&](const auto& field) { Encode(out, index++, record.*field.member); });
    }

    template <class R> static void DecodeRecordEntry(R& record, const ProtoEntry& entry) {
        // Built at compile time, one function per field, so finding a field is a single array
        // access.
        static constexpr auto table = MakeDecodeTable<R>(std::make_index_sequence<FieldCount<R>>{});
        if (entry.index >= table.size()) {
            throw ProtoDecodeError("index " + std::to_string(entry.index) + " is beyond the " +
                                   std::to_string(table.size()) + " properties of " +
                                   std::string(R::RecordName));
        }
        table[entry.index](record, entry);
    }

    static void AppendElements(std::vector<uint8_t>& out, const std::vector<int32_t>& list) {
        for (size_t position = 0; position < list.size(); ++position) {
            // The position is cut to one byte, so element 256 carries 0 again. AppendElement goes
            // by the order of arrival and does not look at the index.
            AppendHeader(out, static_cast<uint8_t>(position), NetTag::tag_int, 4);
            AppendInt32(out, list[position]);
        }
    }

    static void AppendElements(std::vector<uint8_t>& out, const std::vector<std::string>& list) {
        for (size_t position = 0; position < list.size(); ++position) {
            const std::string& text = list[position];
            // An empty text has no valid short length, so it is logged and left out: "a", "", "b"
            // is written at positions 0 and 2 and decodes as two texts.
            if (text.empty()) {
                Log::Error(" value_obj.Length <= 0");
                continue;
            }
            AppendHeader(out, static_cast<uint8_t>(position), NetTag::tag_string, text.size());
            out.insert(out.end(), text.begin(), text.end());
        }
    }

    template <ProtoRecordType T>
    static void AppendElements(std::vector<uint8_t>& out, const std::vector<T>& list) {
        for (size_t position = 0; position < list.size(); ++position) {
            const size_t mark = BeginEntry(out, static_cast<uint8_t>(position), T::Tag);
            EncodeRecord(list[position], out);
            // Numbers and bools always write an entry, so an element comes out empty only when it
            // holds nothing but absent or empty texts, nested records and lists. It is dropped,
            // and the decoded list is shorter.
            if (!EndEntry(out, mark)) {
                Log::Error(" value_obj.Length <= 0");
            }
        }
    }

    static void AppendElement(std::vector<int32_t>& list, const ProtoEntry& entry,
                              const ProtoProperty& property, const IProtoRecord& record) {
        // Checked before the push, so an element of the wrong type adds nothing to the list.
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
        // The new element is filled in place at the end of the list, which avoids building a
        // record and then moving it in.
        NetUtilcs::SetPropertyInfoValue(list.emplace_back(), entry.value);
    }

private:
    // Writes the same seven bytes as AppendHeader followed by AppendInt32, but grows the buffer
    // once. Zero is written like any other number.
    static void Encode(std::vector<uint8_t>& out, uint8_t index, int32_t value) {
        const size_t size = out.size();
        out.resize(size + 7);
        uint8_t* p = out.data() + size;
        const auto bits = static_cast<uint32_t>(value);
        p[0] = index;
        p[1] = static_cast<uint8_t>(NetTag::tag_int);
        p[2] = 4;
        p[3] = static_cast<uint8_t>(bits);
        p[4] = static_cast<uint8_t>(bits >> 8);
        p[5] = static_cast<uint8_t>(bits >> 16);
        p[6] = static_cast<uint8_t>(bits >> 24);
    }

    // False is written too, so a bool always takes four bytes.
    static void Encode(std::vector<uint8_t>& out, uint8_t index, bool value) {
        const std::array<uint8_t, 4> entry{index, static_cast<uint8_t>(NetTag::tag_bool), 1,
                                           value ? uint8_t(1) : uint8_t(0)};
        out.insert(out.end(), entry.begin(), entry.end());
    }

    static void Encode(std::vector<uint8_t>& out, uint8_t index, const std::optional<std::string>& text) {
        // Absent and empty texts both write nothing, so the difference between them is lost:
        // decoded into a fresh record, either one is absent.
        if (!text || text->empty()) {
            return;
        }
        AppendHeader(out, index, NetTag::tag_string, text->size());
        out.insert(out.end(), text->begin(), text->end());
    }

    template <ProtoRecordType T>
    static void Encode(std::vector<uint8_t>& out, uint8_t index, const std::optional<T>& nested) {
        if (!nested) {
            return;
        }
        const size_t mark = BeginEntry(out, index, T::Tag);
        EncodeRecord(*nested, out);
        // A nested record with nothing to write loses its header as well, and so decodes as absent
        // and not as an empty record.
        EndEntry(out, mark);
    }

    template <class E>
    static void Encode(std::vector<uint8_t>& out, uint8_t index, const std::vector<E>& list) {
        if (list.empty()) {
            return;
        }
        const size_t mark = BeginEntry(out, index, NetTag::tag_list);
        AppendElements(out, list);
        // If every element was dropped as empty, this removes the list's own entry too.
        EndEntry(out, mark);
    }

    template <class R, size_t... I> static constexpr auto MakeDecodeTable(std::index_sequence<I...>) {
        return std::array<void (*)(R&, const ProtoEntry&), sizeof...(I)>{&DecodeFieldAt<R, I>...};
    }

    template <class R, size_t I> static void DecodeFieldAt(R& record, const ProtoEntry& entry) {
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
        text = ReadString(entry);
    }

    template <ProtoRecordType T>
    static void Decode(std::optional<T>& nested, const ProtoEntry& entry, const ProtoProperty& property,
                       const IProtoRecord& record) {
        ExpectTag(entry, T::Tag, property, record);
        TraceNestedTag(entry.tag);
        // Starts from a fresh record, so a repeated entry replaces the earlier one instead of
        // merging with it.
        NetUtilcs::SetPropertyInfoValue(nested.emplace(), entry.value);
    }

    template <class E>
    static void Decode(std::vector<E>& list, const ProtoEntry& entry, const ProtoProperty& property,
                       IProtoRecord& record) {
        ExpectTag(entry, NetTag::tag_list, property, record);
        // The list is not cleared first: a second entry for the same property adds its elements
        // after those already there.
        NetUtilcs::SetListValue(record, property, list, entry.value, entry.tag);
    }

    static int32_t ReadInt(const ProtoEntry& entry) {
        const int32_t value = NetUtilcs::BytesToInt32(entry.value);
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

    // Runs ahead of every read, so bytes are never interpreted as a type other than the one their
    // tag names. The error names both the tag and the property.
    static void ExpectTag(const ProtoEntry& entry, NetTag expected, const ProtoProperty& property,
                          const IProtoRecord& record) {
        if (entry.tag != expected) {
            throw ProtoDecodeError("tag " + NetLogTrace::TagName(entry.tag) + " does not fit property " +
                                   std::string(property.name) + " of " + std::string(record.TypeName()));
        }
    }
};

template <class E>
void NetUtilcs::SetListValue(IProtoRecord& record, const ProtoProperty& property, std::vector<E>& list,
                             std::span<const uint8_t> value, NetTag tag) {
    // Three header bytes and one value byte make the smallest entry; a shorter value holds no
    // element and leaves the list as it is.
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
    std::vector<ProtoEntryReader> enclosing;
    ProtoEntry entry;
    // Nested lists are flattened in order: 1, [2, 3], 4 gives 1, 2, 3, 4. The loop ends when the
    // outermost reader runs out.
    for (;;) {
        if (!reader.Next(entry)) {
            if (enclosing.empty()) {
                return;
            }
            // The saved copy already stands past the nested list, because Next had moved on before
            // it was stored; in the example it resumes at 4.
            reader = enclosing.back();
            enclosing.pop_back();
            continue;
        }
        if (isShowNetLog) {
            NetLogTrace::ListEntry(entry);
            NetLogTrace::ListContent(entry);
        }
        if (entry.tag == NetTag::tag_list) {
            // A nested list too short for an entry adds nothing, and the walk goes on behind it.
            if (entry.value.size() >= MinimumListValue) {
                enclosing.push_back(reader);
                reader = ProtoEntryReader(entry.value);
            }
            continue;
        }
        // A tag that doesn't fit the element type throws here, and the elements appended before it
        // stay in the list.
        ProtoFieldCodec::AppendElement(list, entry, property, record);
    }
}

// Gives only the elements' entries, without the index, tag and length that Encode puts before a
// list property. An empty list gives no bytes.
template <class E> std::vector<uint8_t> NetUtilcs::ObjToBytes(const std::vector<E>& list) {
    std::vector<uint8_t> bytes;
    ProtoFieldCodec::AppendElements(bytes, list);
    return bytes;
}

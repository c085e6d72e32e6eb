/*
 * Computes the exact size of a record's payload and writes it in the format that ProtoEntryReader
 * cuts. SizeRecord and WriteRecord go through the same field tuple and pick a Size or Write
 * overload by member type; lists use ElementsSize and WriteElements, and nested records lead back
 * to SizeRecord and WriteRecord. Both sides must agree on what is left out and on the header form,
 * because lengths are written before the values. A write takes the cursor and returns it advanced;
 * nothing checks the end of the buffer, so the caller must provide the room.
 */
#pragma once

#include "base/Log.h"
#include "net/proto/NetTag.h"
#include "net/proto/ProtoField.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// The encoding of each property kind. A record is sized first and then written through a raw
// cursor into room made for its size plus WordSlack: headers and ints are stored as whole words,
// and a nested value's length is known before the value, so nothing is moved or grown.
class ProtoFieldEncoder {
public:
    // StoreWord stores eight bytes even for a shorter entry: a bool at the end advances the cursor
    // by four and overhangs by four.
    static constexpr size_t WordSlack = 8;
    // A value of 255 bytes already takes the long form.
    static constexpr size_t MaxShortLength = 254;
    static constexpr size_t ShortHeaderSize = 3;
    static constexpr size_t LongHeaderSize = 7;
    static constexpr size_t IntEntrySize = 7;
    static constexpr size_t BoolEntrySize = 4;

    template <class R> static size_t SizeRecord(const R& record) {
        return SizeFields(record, std::make_index_sequence<FieldCount<R>>{});
    }

    template <class R> static uint8_t* WriteRecord(uint8_t* p, const R& record) {
        return WriteFields(p, record, std::make_index_sequence<FieldCount<R>>{});
    }

    // In the long form the third byte stays zero, which tells the reader that four length bytes
    // follow: 300 is written as 0, 44, 1, 0, 0. A length of zero must not get here, as its short
    // form would carry that same zero; the callers leave empty values out.
    static uint8_t* WriteHeader(uint8_t* p, uint8_t index, NetTag tag, size_t length) {
        const uint64_t head = uint64_t(index) | uint64_t(tag) << 8;
        if (length <= MaxShortLength) {
            StoreWord(p, head | uint64_t(length) << 16);
            return p + ShortHeaderSize;
        }
        StoreWord(p, head | uint64_t(length & 0xFFFFFFFF) << 24);
        return p + LongHeaderSize;
    }

    static size_t ElementsSize(const std::vector<int32_t>& list) { return list.size() * IntEntrySize; }
    static size_t ElementsSize(const std::vector<std::string>& list) {
        size_t size = 0;
        for (const std::string& text : list) {
            size += EntrySize(text.size());
        }
        return size;
    }
    template <ProtoRecordType T> static size_t ElementsSize(const std::vector<T>& list) {
        size_t size = 0;
        for (const T& element : list) {
            size += EntrySize(SizeRecord(element));
        }
        return size;
    }

    static uint8_t* WriteElements(uint8_t* p, const std::vector<int32_t>& list) {
        for (size_t position = 0; position < list.size(); ++position) {
            // The index byte holds the low eight bits of the position, so element 256 carries 0
            // again. ProtoFieldDecoder places elements by arrival and does not need it.
            p = WriteInt(p, static_cast<uint8_t>(position), list[position]);
        }
        return p;
    }

    // An element that encodes to nothing is left out; the positions of the others stay.
    static uint8_t* WriteElements(uint8_t* p, const std::vector<std::string>& list) {
        for (size_t position = 0; position < list.size(); ++position) {
            const std::string& text = list[position];
            if (text.empty()) {
                Log::Error(" value_obj.Length <= 0");
                continue;
            }
            p = WriteText(p, static_cast<uint8_t>(position), text);
        }
        return p;
    }

    template <ProtoRecordType T> static uint8_t* WriteElements(uint8_t* p, const std::vector<T>& list) {
        for (size_t position = 0; position < list.size(); ++position) {
            const size_t size = SizeRecord(list[position]);
            // Reached when no field has anything to write. A record with an int or bool property
            // does not get here, since those take bytes even at 0 or false.
            if (size == 0) {
                Log::Error(" value_obj.Length <= 0");
                continue;
            }
            p = WriteRecord(WriteHeader(p, static_cast<uint8_t>(position), T::Tag, size), list[position]);
        }
        return p;
    }

private:
    // The cursor stays a local and each member pointer a constant: written through a lambda's
    // captured reference, every byte stored would make the compiler load the cursor again.
    template <class R, size_t... I> static size_t SizeFields(const R& record, std::index_sequence<I...>) {
        // The leading zero gives a record without properties the size 0.
        return (size_t{0} + ... + Size(record.*(std::get<I>(RecordFields<R>::fields).member)));
    }

    template <class R, size_t... I>
    static uint8_t* WriteFields(uint8_t* p, const R& record, std::index_sequence<I...>) {
        ((p = Write(p, static_cast<uint8_t>(I), record.*(std::get<I>(RecordFields<R>::fields).member))), ...);
        return p;
    }

    // The lowest byte of the word goes to the lowest address on either byte order. Bytes beyond
    // the entry are overwritten too, so writing must go upwards, where the next write covers them.
    static void StoreWord(uint8_t* p, uint64_t word) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(p, &word, sizeof word);
        } else {
            for (size_t i = 0; i < sizeof word; ++i) {
                p[i] = static_cast<uint8_t>(word >> (8 * i));
            }
        }
    }

    // A value of 254 bytes takes 3 + 254 = 257 and one of 255 takes 7 + 255 = 262. An empty value
    // counts 0 because it gets no header either.
    static size_t EntrySize(size_t valueSize) {
        if (valueSize == 0) {
            return 0;
        }
        return (valueSize <= MaxShortLength ? ShortHeaderSize : LongHeaderSize) + valueSize;
    }

    // Ints and bools are written even at their defaults, so their size does not depend on the
    // value.
    static size_t Size(int32_t) { return IntEntrySize; }
    static size_t Size(bool) { return BoolEntrySize; }
    // An empty string counts like an absent one, so it comes back as absent when decoded into a
    // fresh record.
    static size_t Size(const std::optional<std::string>& text) { return text ? EntrySize(text->size()) : 0; }
    template <ProtoRecordType T> static size_t Size(const std::optional<T>& nested) {
        return nested ? EntrySize(SizeRecord(*nested)) : 0;
    }
    template <class E> static size_t Size(const std::vector<E>& list) {
        return EntrySize(ElementsSize(list));
    }

    static uint8_t* WriteInt(uint8_t* p, uint8_t index, int32_t value) {
        // Index, tag, the length 4 and the value fill seven bytes of one word. The cast to
        // uint32_t keeps the sign of a negative value from spreading into the eighth.
        StoreWord(p, uint64_t(index) | uint64_t(NetTag::tag_int) << 8 | uint64_t(4) << 16 |
                         uint64_t(static_cast<uint32_t>(value)) << 24);
        return p + IntEntrySize;
    }

    static uint8_t* WriteText(uint8_t* p, uint8_t index, const std::string& text) {
        p = WriteHeader(p, index, NetTag::tag_string, text.size());
        // Has to follow the header store, whose spare bytes land where the text begins.
        std::memcpy(p, text.data(), text.size());
        return p + text.size();
    }

    static uint8_t* Write(uint8_t* p, uint8_t index, int32_t value) { return WriteInt(p, index, value); }

    static uint8_t* Write(uint8_t* p, uint8_t index, bool value) {
        StoreWord(p, uint64_t(index) | uint64_t(NetTag::tag_bool) << 8 | uint64_t(1) << 16 |
                         uint64_t(value ? 1 : 0) << 24);
        return p + BoolEntrySize;
    }

    static uint8_t* Write(uint8_t* p, uint8_t index, const std::optional<std::string>& text) {
        return text && !text->empty() ? WriteText(p, index, *text) : p;
    }

    template <ProtoRecordType T>
    static uint8_t* Write(uint8_t* p, uint8_t index, const std::optional<T>& nested) {
        if (!nested) {
            return p;
        }
        // Needed before the record is written, as the header in front holds the length. Deeper
        // levels are measured again when their turn comes.
        const size_t size = SizeRecord(*nested);
        return size == 0 ? p : WriteRecord(WriteHeader(p, index, T::Tag, size), *nested);
    }

    template <class E> static uint8_t* Write(uint8_t* p, uint8_t index, const std::vector<E>& list) {
        const size_t size = ElementsSize(list);
        // Also true of an empty list, for which the loop below logs nothing.
        if (size == 0) {
            // Every element encoded to nothing and was left out.
            for (size_t element = 0; element < list.size(); ++element) {
                Log::Error(" value_obj.Length <= 0");
            }
            return p;
        }
        // size leaves out the empty elements and WriteElements skips the same ones, so the length
        // in the header matches what follows.
        return WriteElements(WriteHeader(p, index, NetTag::tag_list, size), list);
    }
};

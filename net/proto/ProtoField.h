/*
 * Maps C++ member types to wire kinds and tags at compile time, so that one member pointer per
 * property is enough to describe a record. PropertyTraits picks the kind from a member's type,
 * DescribeField turns a ProtoField into a ProtoProperty, and PropertyListOf gathers these into an
 * array in tuple order. FieldCount and ForEachField use the same tuple, so a field's place in
 * RecordFields<R>::fields serves as its index throughout.
 */
#pragma once

#include "net/proto/IProtoRecord.h"
#include "net/proto/ProtoProperty.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// A record's property as a name and a member pointer; RecordFields<R>::fields holds them in wire order.
template <class R, class M> struct ProtoField {
    std::string_view name;
    M R::*member;
};

template <class R, class M> constexpr ProtoField<R, M> MakeProtoField(std::string_view name, M R::*member) {
    return {name, member};
}

// Has no general definition: using it for a type without a specialization fails to compile.
template <class R> struct RecordFields;

template <class T>
concept ProtoRecordType = std::derived_from<T, IProtoRecord> && requires {
    T::Tag;
};

// Likewise undefined in general, so a member of a type not listed below cannot become a property.
template <class M> struct PropertyTraits;
template <> struct PropertyTraits<int32_t> { static constexpr PropertyKind kind = PropertyKind::Int; };
template <> struct PropertyTraits<bool> { static constexpr PropertyKind kind = PropertyKind::Bool; };
template <> struct PropertyTraits<std::optional<std::string>> {
    static constexpr PropertyKind kind = PropertyKind::String;
};
template <> struct PropertyTraits<std::vector<int32_t>> {
    static constexpr PropertyKind kind = PropertyKind::IntList;
};
template <> struct PropertyTraits<std::vector<std::string>> {
    static constexpr PropertyKind kind = PropertyKind::StringList;
};
template <ProtoRecordType T> struct PropertyTraits<std::optional<T>> {
    static constexpr PropertyKind kind = PropertyKind::Record;
    using Record = T;
};
template <ProtoRecordType T> struct PropertyTraits<std::vector<T>> {
    static constexpr PropertyKind kind = PropertyKind::RecordList;
    using Record = T;
};

template <class R, class M> constexpr ProtoProperty DescribeField(const ProtoField<R, M>& field) {
    using Traits = PropertyTraits<M>;
    // Only the specializations for an optional record and a vector of records carry a Record
    // alias; the others get tag_default and an empty record name.
    if constexpr (requires { typename Traits::Record; }) {
        return {field.name, Traits::kind, Traits::Record::Tag, Traits::Record::RecordName};
    } else {
        return {field.name, Traits::kind, NetTag::tag_default, {}};
    }
}

template <class R> constexpr size_t FieldCount = std::tuple_size_v<decltype(RecordFields<R>::fields)>;

template <class R>
inline constexpr auto PropertyListOf = std::apply(
    [](const auto&... field) { return std::array<ProtoProperty, sizeof...(field)>{DescribeField(field)...}; },
    RecordFields<R>::fields);

// Calls f(field) for every property of R, in wire order.
template <class R, class F> constexpr void ForEachField(F&& f) {
    std::apply([&](const auto&... field) { (f(field), ...); }, RecordFields<R>::fields);
}

template <class R> bool RecordFieldsEqual(const R& a, const R& b) {
    bool equal = true;
    // Once a pair differs, && skips the later comparisons, though the walk goes on. Optional and
    // listed records compare through their own operator==, so the check goes deep.
    ForEachField<R>([&](const auto& field) { equal = equal && a.*field.member == b.*field.member; });
    return equal;
}

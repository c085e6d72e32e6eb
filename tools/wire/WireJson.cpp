/*
 * Converts catalog messages to and from JSON by walking each record's field list, so no record
 * needs conversion code of its own. Reading goes from MessageFromJson to RecordFromJson, which
 * picks a ReadValue overload by the member's type; nested records and lists come back through the
 * same functions. Writing mirrors this with RecordToJson, AddProperty and ValueToJson. A value
 * that does not fit is thrown as WireJsonError from whatever depth it sits at.
 */
#include "WireJson.h"

#include "net/proto/ProtoCatalog.h"
#include "net/proto/ProtoRecordFields.h"
#include "net/proto/ProtoRecords.h"

#include <limits>
#include <string>

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Declared ahead because the overloads for nested records call these two before their bodies
// appear.
template <class R> ordered_json RecordToJson(const R& record);
template <class R> void RecordFromJson(const json& object, R& record);

WireJsonError Mismatch(std::string_view property, std::string_view expected) {
    return WireJsonError("property " + std::string(property) + " needs " + std::string(expected));
}

void ReadValue(const json& value, int32_t& target, std::string_view property) {
    // The range is checked in 64 bits before narrowing, so 2147483648 is refused instead of
    // turning negative. The library holds 1.0 as a float, so that is refused too.
    if (!value.is_number_integer() || value.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        value.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
        throw Mismatch(property, "a 32-bit integer");
    }
    target = value.get<int32_t>();
}

void ReadValue(const json& value, bool& target, std::string_view property) {
    if (!value.is_boolean()) {
        throw Mismatch(property, "true or false");
    }
    target = value.get<bool>();
}

void ReadValue(const json& value, std::string& target, std::string_view property) {
    if (!value.is_string()) {
        throw Mismatch(property, "a string");
    }
    target = value.get<std::string>();
}

void ReadValue(const json& value, std::optional<std::string>& target, std::string_view property) {
    // The optional is filled before the read, so a JSON null does not mean absent: it fails as not
    // being a string. Omit the property to leave the member absent.
    ReadValue(value, target.emplace(), property);
}

template <ProtoRecordType T> void ReadValue(const json& value, T& target, std::string_view) {
    RecordFromJson(value, target);
}

template <ProtoRecordType T> void ReadValue(const json& value, std::optional<T>& target, std::string_view) {
    RecordFromJson(value, target.emplace());
}

template <class E> void ReadValue(const json& value, std::vector<E>& target, std::string_view property) {
    if (!value.is_array()) {
        throw Mismatch(property, "an array");
    }
    for (const json& element : value) {
        // A bad element is reported under the list's property name, without its index.
        ReadValue(element, target.emplace_back(), property);
    }
}

template <class R> void RecordFromJson(const json& object, R& record) {
    if (!object.is_object()) {
        throw WireJsonError(std::string(R::RecordName) + " needs a JSON object");
    }
    // The walk follows the JSON's keys, not the record's fields. A missing property therefore goes
    // unreported and leaves its member as constructed, while an unknown one throws.
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        ForEachField<R>([&](const auto& field) {
            if (field.name == key) {
                known = true;
                ReadValue(value, record.*field.member, key);
            }
        });
        if (!known) {
            throw WireJsonError(std::string(R::RecordName) + " has no property " + key);
        }
    }
}

ordered_json ValueToJson(int32_t value) {
    return value;
}
ordered_json ValueToJson(bool value) {
    return value;
}
ordered_json ValueToJson(const std::string& value) {
    return value;
}
template <ProtoRecordType T> ordered_json ValueToJson(const T& value) {
    return RecordToJson(value);
}

template <class E> ordered_json ValueToJson(const std::vector<E>& list) {
    ordered_json array = ordered_json::array();
    for (const E& element : list) {
        array.push_back(ValueToJson(element));
    }
    return array;
}

template <class V> void AddProperty(ordered_json& object, std::string_view name, const V& value) {
    object[std::string(name)] = ValueToJson(value);
}

// More specialised than the overload above, so optionals land here and an absent one adds no key.
template <class V>
void AddProperty(ordered_json& object, std::string_view name, const std::optional<V>& value) {
    if (value) {
        object[std::string(name)] = ValueToJson(*value);
    }
}

template <class R> ordered_json RecordToJson(const R& record) {
    // Starts as an empty object, so a record with nothing to show gives {} and not null.
    ordered_json object = ordered_json::object();
    ForEachField<R>([&](const auto& field) { AddProperty(object, field.name, record.*field.member); });
    return object;
}

} // namespace

std::unique_ptr<IProtoRecord> WireJson::MessageFromJson(std::string_view name, const json& object) {
    std::unique_ptr<IProtoRecord> record;
    ProtoCatalog::ForEachMessageType([&](auto type) {
        using T = typename decltype(type)::type;
        if (T::RecordName == name) {
            auto message = std::make_unique<T>();
            RecordFromJson(object, *message);
            record = std::move(message);
        }
    });
    return record;
}

ordered_json WireJson::MessageToJson(const IProtoRecord& record) {
    // Stays a JSON null when the record matches no catalog type.
    ordered_json object;
    ProtoCatalog::ForEachMessageType([&](auto type) {
        using T = typename decltype(type)::type;
        if (const T* message = RecordCast<T>(&record)) {
            object = RecordToJson(*message);
        }
    });
    return object;
}

#pragma once

#include "net/proto/IProtoRecord.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string_view>

// A JSON value that does not fit the record it should fill.
class WireJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Records to and from JSON objects keyed by property name, driven by each record's field list.
class WireJson {
public:
    // Null for a name outside the catalog; throws WireJsonError for a value that does not fit.
    static std::unique_ptr<IProtoRecord> MessageFromJson(std::string_view name, const nlohmann::json& object);
    // Absent strings and nested records are left out; lists, ints and bools always appear.
    static nlohmann::ordered_json MessageToJson(const IProtoRecord& record);
};

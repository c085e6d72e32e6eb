#pragma once

#include "net/proto/IProtoRecord.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

// One decoded or to-be-encoded value of the codec's generic operations; monostate is an absent value.
using ProtoValue = std::variant<std::monostate, int32_t, bool, std::string, std::unique_ptr<IProtoRecord>>;

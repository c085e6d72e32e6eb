// Asset packages come from disk, where a damaged or hostile file may sit: opening one must refuse
// what is broken and never read out of bounds.
#include "config/AssetPackage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<AssetPackage> package =
        AssetPackage::FromBytes(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!package && error.empty())
        __builtin_trap();
    return 0;
}

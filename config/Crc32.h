#pragma once

#include <cstdint>
#include <string_view>

// CRC-32 (IEEE 802.3, reflected, polynomial 0xEDB88320), as zip and PNG use it.
class Crc32 {
public:
    static uint32_t Of(std::string_view bytes);
};

#pragma once

#include "config/AssetEntry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A read-only asset package (.bundle3d): named entries in the order they were packed. The layout is
// in docs/bundle.md. Every length is checked against the bytes that remain, and a package whose
// checksum, magic, version or layout is wrong is refused as a whole.
class AssetPackage {
public:
    static constexpr std::string_view kMagic = "SBBUNDLE";
    static constexpr uint32_t kVersion = 1;

    static std::optional<AssetPackage> Open(const std::string& path, std::string& error);
    static std::optional<AssetPackage> FromBytes(std::string_view bytes, std::string& error);

    const std::vector<AssetEntry>& Entries() const { return m_Entries; }
    const AssetEntry* Find(std::string_view name) const;
    // The first entry's text, or "" for a package with no entries.
    std::string_view FirstText() const;

private:
    std::vector<AssetEntry> m_Entries;
};

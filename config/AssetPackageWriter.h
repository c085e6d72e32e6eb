#pragma once

#include "config/AssetEntry.h"

#include <string>
#include <vector>

// Builds an asset package in the layout AssetPackage reads, entries in the order added.
class AssetPackageWriter {
public:
    // Refuses an empty or repeated name and data too long for the format.
    bool Add(std::string name, std::string data, std::string& error);
    std::string Bytes() const;
    // Writes beside the target and renames, so a reader never sees half a package.
    bool WriteFile(const std::string& path, std::string& error) const;

private:
    std::vector<AssetEntry> m_Entries;
};

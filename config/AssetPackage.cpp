/*
 * Parses a packed asset file into named entries held in memory. Open reads the file and hands its
 * bytes to FromBytes, which checks length, header and checksum before it walks the entries with
 * one cursor. The first failure ends the parse with a message in error and no package, so a caller
 * gets either every entry or nothing.
 */
#include "config/AssetPackage.h"

#include "config/Crc32.h"
#include "config/FileBytes.h"
#include "config/PackageBytes.h"

namespace {

constexpr size_t kChecksumSize = 4;

bool CheckHeader(PackageBytes& cursor, uint32_t& entryCount, std::string& error) {
    std::string_view magic;
    uint32_t version = 0;
    if (!cursor.ReadBytes(AssetPackage::kMagic.size(), magic) || magic != AssetPackage::kMagic) {
        error = "not an asset package (bad magic)";
        return false;
    }
    if (!cursor.ReadU32(version) || !cursor.ReadU32(entryCount)) {
        error = "truncated header";
        return false;
    }
    if (version != AssetPackage::kVersion) {
        error = "unsupported package version " + std::to_string(version);
        return false;
    }
    return true;
}

// An entry is name length, name, data length, data: a one-letter name with 3 bytes of data takes 4
// + 1 + 4 + 3 = 12 bytes. Empty data is accepted, an empty name is not.
bool ReadEntry(PackageBytes& cursor, AssetEntry& entry, std::string& error) {
    uint32_t nameLength = 0;
    uint32_t dataLength = 0;
    std::string_view name;
    std::string_view data;
    if (!cursor.ReadU32(nameLength) || !cursor.ReadBytes(nameLength, name)) {
        error = "name runs past the end";
        return false;
    }
    if (name.empty()) {
        error = "empty name";
        return false;
    }
    if (!cursor.ReadU32(dataLength) || !cursor.ReadBytes(dataLength, data)) {
        error = "data of \"" + std::string(name) + "\" runs past the end";
        return false;
    }
    // The views point into the caller's buffer, which in Open is a local string, so the entry
    // takes its own copies.
    entry = AssetEntry{std::string(name), std::string(data)};
    return true;
}

} // namespace

std::optional<AssetPackage> AssetPackage::Open(const std::string& path, std::string& error) {
    std::string bytes;
    if (!FileBytes::Read(path, bytes, error)) {
        return std::nullopt;
    }
    std::optional<AssetPackage> package = FromBytes(bytes, error);
    if (!package) {
        error = path + ": " + error;
    }
    return package;
}

std::optional<AssetPackage> AssetPackage::FromBytes(std::string_view bytes, std::string& error) {
    // The 8 is the version and the entry count, four bytes each. This check also keeps the
    // subtraction below from wrapping.
    if (bytes.size() < kMagic.size() + 8 + kChecksumSize) {
        error = "truncated: " + std::to_string(bytes.size()) + " bytes is shorter than any package";
        return std::nullopt;
    }
    std::string_view body = bytes.substr(0, bytes.size() - kChecksumSize);
    PackageBytes checksumCursor(bytes.substr(body.size()));
    uint32_t storedChecksum = 0;
    checksumCursor.ReadU32(storedChecksum);
    PackageBytes cursor(body);
    uint32_t entryCount = 0;
    // The header comes before the checksum so that a foreign file or another version is reported
    // as such, not as corruption.
    if (!CheckHeader(cursor, entryCount, error)) {
        return std::nullopt;
    }
    if (Crc32::Of(body) != storedChecksum) {
        error = "checksum mismatch (truncated or corrupt)";
        return std::nullopt;
    }
    AssetPackage package;
    for (uint32_t index = 0; index < entryCount; ++index) {
        AssetEntry entry;
        if (!ReadEntry(cursor, entry, error)) {
            error = "entry " + std::to_string(index) + ": " + error;
            return std::nullopt;
        }
        // Find returns the first match, so a second entry of the same name could never be reached.
        if (package.Find(entry.name)) {
            error = "entry " + std::to_string(index) + ": duplicate name \"" + entry.name + "\"";
            return std::nullopt;
        }
        package.m_Entries.push_back(std::move(entry));
    }
    if (cursor.Remaining() != 0) {
        error = std::to_string(cursor.Remaining()) + " stray bytes after the last entry";
        return std::nullopt;
    }
    return package;
}

// Linear search; the pointer refers into this package's own storage.
const AssetEntry* AssetPackage::Find(std::string_view name) const {
    for (const AssetEntry& entry : m_Entries) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

// The view is valid only while the package keeps its entries.
std::string_view AssetPackage::FirstText() const {
    return m_Entries.empty() ? std::string_view() : std::string_view(m_Entries.front().data);
}

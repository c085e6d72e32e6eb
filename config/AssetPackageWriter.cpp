/*
 * Collects named entries in memory and turns them into one byte string: magic, version, entry
 * count, each entry's name and data behind their lengths, and a closing checksum. Add enforces the
 * limits that Bytes relies on, and WriteFile puts the output of Bytes on disk through a temporary
 * file.
 */
#include "config/AssetPackageWriter.h"

#include "config/AssetPackage.h"
#include "config/Crc32.h"
#include "config/PackageBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

bool AssetPackageWriter::Add(std::string name, std::string data, std::string& error) {
    if (name.empty()) {
        error = "an entry needs a name";
        return false;
    }
    for (const AssetEntry& entry : m_Entries) {
        if (entry.name == name) {
            error = "duplicate entry name \"" + name + "\"";
            return false;
        }
    }
    // Name and data lengths are stored in 32 bits, so this check keeps the casts in Bytes from
    // cutting them short.
    constexpr size_t kMaxLength = std::numeric_limits<uint32_t>::max();
    if (name.size() > kMaxLength || data.size() > kMaxLength) {
        error = "entry \"" + name + "\" is too large for a package";
        return false;
    }
    m_Entries.push_back(AssetEntry{std::move(name), std::move(data)});
    return true;
}

std::string AssetPackageWriter::Bytes() const {
    std::string out(AssetPackage::kMagic);
    PackageBytes::AppendU32(out, AssetPackage::kVersion);
    PackageBytes::AppendU32(out, static_cast<uint32_t>(m_Entries.size()));
    for (const AssetEntry& entry : m_Entries) {
        PackageBytes::AppendU32(out, static_cast<uint32_t>(entry.name.size()));
        out += entry.name;
        PackageBytes::AppendU32(out, static_cast<uint32_t>(entry.data.size()));
        out += entry.data;
    }
    // Crc32::Of runs before AppendU32 extends the string, so the checksum covers everything from
    // the magic to the last entry but not itself.
    PackageBytes::AppendU32(out, Crc32::Of(out));
    return out;
}

bool AssetPackageWriter::WriteFile(const std::string& path, std::string& error) const {
    std::string bytes = Bytes();
    std::string temporary = path + ".part";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = "cannot create " + temporary + ": " + std::strerror(errno);
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a short write. It also flushes
    // buffered bytes, so its failure counts as a failed write.
    written = (std::fclose(file) == 0) && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

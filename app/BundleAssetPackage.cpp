/*
 * Adapts a package opened by the config layer to the engine's interface. The adapter owns the
 * package moved into it and hands out names and text as copies; an unknown name gives nullopt, not
 * empty text.
 */
#include "app/BundleAssetPackage.h"

std::unique_ptr<BundleAssetPackage> BundleAssetPackage::Open(const std::string& path, std::string& error) {
    std::optional<::AssetPackage> package = ::AssetPackage::Open(path, error);
    if (!package) {
        return nullptr;
    }
    return std::make_unique<BundleAssetPackage>(std::move(*package));
}

std::vector<std::string> BundleAssetPackage::AssetNames() const {
    std::vector<std::string> names;
    for (const AssetEntry& entry : m_Package.Entries()) {
        names.push_back(entry.name);
    }
    return names;
}

std::optional<std::string> BundleAssetPackage::ReadText(std::string_view name) const {
    const AssetEntry* entry = m_Package.Find(name);
    if (!entry) {
        return std::nullopt;
    }
    return entry->data;
}

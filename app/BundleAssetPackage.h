#pragma once

#include "config/AssetPackage.h"
#include "engine/prefab/AssetPackage.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A .bundle3d file seen through the engine's package interface, so prefabs instantiate from it.
class BundleAssetPackage final : public engine::AssetPackage {
public:
    explicit BundleAssetPackage(::AssetPackage package) : m_Package(std::move(package)) {}

    // None, with the reason in error, when the file is missing or damaged.
    static std::unique_ptr<BundleAssetPackage> Open(const std::string& path, std::string& error);

    std::vector<std::string> AssetNames() const override;
    std::optional<std::string> ReadText(std::string_view name) const override;

private:
    ::AssetPackage m_Package;
};

/*
 * Opens asset packages through one opener function shared by the whole program, and serves
 * packages whose texts are held in memory. SetOpener has to be called before Open, which otherwise
 * logs an error and returns null.
 */
#include "engine/prefab/AssetPackage.h"

#include "base/Log.h"
#include "engine/core/Guarded.h"

namespace engine {

namespace {

AssetPackage::Opener& TheOpener() {
    static AssetPackage::Opener opener;
    return opener;
}

} // namespace

void AssetPackage::SetOpener(Opener opener) {
    TheOpener() = std::move(opener);
}

std::unique_ptr<AssetPackage> AssetPackage::Open(const std::string& path) {
    if (!TheOpener()) {
        Log::Error("no asset package opener for '" + path + "'");
        return nullptr;
    }
    std::unique_ptr<AssetPackage> package;
    // The package is assigned inside the guarded call, so it stays null if the opener throws.
    RunGuarded([&] { package = TheOpener()(path); }, [&] { return "opening asset package '" + path + "'"; });
    return package;
}

std::vector<std::string> MemoryAssetPackage::AssetNames() const {
    std::vector<std::string> names;
    for (const auto& [name, text] : m_Assets)
        names.push_back(name);
    return names;
}

// Returns a copy of the text; an unknown name gives no value, which differs from an asset with
// empty text.
std::optional<std::string> MemoryAssetPackage::ReadText(std::string_view name) const {
    auto it = m_Assets.find(name);
    if (it == m_Assets.end())
        return std::nullopt;
    return it->second;
}

} // namespace engine

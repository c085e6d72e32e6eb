#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A package of named assets. The engine reads prefabs and text from it; how a package file is
// laid out is the opener's business (set one with SetOpener).
class AssetPackage {
public:
    using Opener = std::function<std::unique_ptr<AssetPackage>(const std::string& path)>;

    virtual ~AssetPackage() = default;
    virtual std::vector<std::string> AssetNames() const = 0;
    // The asset's text, or none when the package has no asset of that name.
    virtual std::optional<std::string> ReadText(std::string_view name) const = 0;

    static void SetOpener(Opener opener);
    // Opens the package at the path with the opener; none (and an error logged) without one, or
    // when the opener fails.
    static std::unique_ptr<AssetPackage> Open(const std::string& path);
};

// A package held in memory; for tests, tools and packages built on the fly.
class MemoryAssetPackage : public AssetPackage {
public:
    void Add(std::string name, std::string text) { m_Assets[std::move(name)] = std::move(text); }
    std::vector<std::string> AssetNames() const override;
    std::optional<std::string> ReadText(std::string_view name) const override;

private:
    std::map<std::string, std::string, std::less<>> m_Assets;
};

} // namespace engine

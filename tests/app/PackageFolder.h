/*
 * Lets a test build asset packages in a temporary folder and supplies minimal template JSON to put
 * in them.
 */
#pragma once

#include "config/AssetPackageWriter.h"
#include "engine/prefs/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// A data folder of packages written by the test.
struct PackageFolder {
    // The package path is relative to the folder, and its parent directories are made first. A
    // failed assertion returns from here only, not from the calling test.
    void Write(const std::string& packagePath,
               const std::vector<std::pair<std::string, std::string>>& entries) {
        std::filesystem::path file = folder.Path() / packagePath;
        std::filesystem::create_directories(file.parent_path());
        AssetPackageWriter writer;
        std::string error;
        for (const auto& [name, data] : entries) {
            ASSERT_TRUE(writer.Add(name, data, error)) << error;
        }
        ASSERT_TRUE(writer.WriteFile(file.string(), error)) << error;
    }

    // A prefab template of a UI node with a label.
    static std::string Template(const std::string& name) {
        // The name is spliced in unescaped, so it must hold no quote or backslash.
        return R"({"name": ")" + name +
               R"(", "rect": {"size": [100, 40]}, "components": [{"type": "Text"}]})";
    }

    engine::test::TemporaryFolder folder;
};

/*
 * Gives a test a folder of its own, created by the constructor and deleted by the destructor, with
 * File building paths inside it.
 */
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include <stdlib.h>

// A fresh folder under the system's temp folder, removed with everything in it when done.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sb-config-XXXXXX").string();
        // mkdtemp replaces the six X in place, so pattern holds the real name afterwards.
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot create a temp folder");
        }
        m_Path = pattern;
    }
    ~TempFolder() {
        // The error_code overload keeps remove_all from throwing a filesystem error out of a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    std::string File(const std::string& name) const { return (m_Path / name).string(); }

private:
    std::filesystem::path m_Path;
};

// sb-bundle OUT.bundle3d NAME=FILE ...: packs each FILE as the entry NAME, in the order given.

#include "config/AssetPackageWriter.h"
#include "config/FileBytes.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kFailure = 1;
constexpr int kUsage = 2;

bool AddEntry(AssetPackageWriter& writer, const std::string& argument, std::string& error) {
    size_t equals = argument.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == argument.size()) {
        error = "expected NAME=FILE, got \"" + argument + "\"";
        return false;
    }
    std::string path = argument.substr(equals + 1);
    std::string data;
    if (!FileBytes::Read(path, data, error)) {
        return false;
    }
    return writer.Add(argument.substr(0, equals), std::move(data), error);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: sb-bundle OUT.bundle3d NAME=FILE [NAME=FILE ...]\n");
        return kUsage;
    }
    AssetPackageWriter writer;
    std::string error;
    for (int index = 2; index < argc; ++index) {
        if (!AddEntry(writer, argv[index], error)) {
            std::fprintf(stderr, "sb-bundle: %s\n", error.c_str());
            return kFailure;
        }
    }
    if (!writer.WriteFile(argv[1], error)) {
        std::fprintf(stderr, "sb-bundle: %s\n", error.c_str());
        return kFailure;
    }
    return 0;
}

/*
 * Reads a file in binary mode, block by block, into the caller's string; the unique_ptr closes it
 * on every return.
 */
#include "config/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

bool FileBytes::Read(const std::string& path, std::string& bytes, std::string& error) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    bytes.clear();
    char buffer[64 * 1024];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.append(buffer, count);
    }
    // fread returns 0 both at the end and on an error, and only ferror tells them apart. On
    // failure, bytes may hold the part already read.
    if (std::ferror(file.get())) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

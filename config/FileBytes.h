#pragma once

#include <string>

// Reads a whole file into memory; the error names the path and the system's reason.
class FileBytes {
public:
    static bool Read(const std::string& path, std::string& bytes, std::string& error);
};

#include "tools/check_data/DataChecker.h"

#include <iostream>

// check_data DIR: checks the table documents DIR/NAME.json; prints one line per problem and exits
// with 1 when there is any.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: check_data DIR\n";
        return 2;
    }
    DataChecker checker(argv[1]);
    const CheckReport& report = checker.Run();
    for (const std::string& line : report.Lines())
        std::cout << line << "\n";
    return report.Empty() ? 0 : 1;
}

#include "tools/check_data/DataChecker.h"

#include <iostream>

// check_data DIR [PACKAGED]: checks the table documents DIR/NAME.json and, given the packaged data
// folder the build fills, the models, sprites and effects they name; prints one line per problem
// and exits with 1 when there is any.
int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: check_data DIR [PACKAGED_DATA_DIR]\n";
        return 2;
    }
    DataChecker checker(argv[1], argc == 3 ? argv[2] : "");
    const CheckReport& report = checker.Run();
    for (const std::string& line : report.Lines())
        std::cout << line << "\n";
    return report.Empty() ? 0 : 1;
}

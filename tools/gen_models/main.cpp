// sb-gen-models SPECIES TABLES IMAGES OUT [SHEETS]: builds every species' model package and icon,
// the item icons and the other generated sprites into the packaged data folder OUT; with SHEETS,
// also writes the contact sheets monster_icons.png and monster_models.png there.

#include "tools/gen_models/ContentGenerator.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: sb-gen-models SPECIES.json TABLE_DIR IMAGE_DIR OUT_DIR [SHEET_DIR]\n");
        return 2;
    }
    ContentGenerator generator({argv[1], argv[2], argv[3], argv[4], argc == 6 ? argv[5] : ""});
    std::string error;
    if (!generator.Run(error)) {
        std::fprintf(stderr, "sb-gen-models: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

#pragma once

#include "tools/gen_models/CreatureLook.h"

#include <string>
#include <vector>

// Reads the species descriptions (data/monsters/species.json) and joins each to its row of the
// monster table, which gives the icon name, the natures (the default colours) and the size.
class CreatureBook {
public:
    // False with a message when a file does not read, a description names no table row, or a row
    // has no description. Plans and parts are checked when the body is built.
    bool Load(const std::string& descriptions, const std::string& tableDirectory, std::string& error);
    const std::vector<CreatureLook>& Species() const { return m_Species; }

private:
    std::vector<CreatureLook> m_Species;
};

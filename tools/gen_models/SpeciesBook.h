#pragma once

#include "tools/gen_models/SpeciesLook.h"

#include <string>
#include <vector>

// Reads the species descriptions (data/monsters/species.json) and joins each to its row of the
// monster table, which gives the icon name, the natures (the default colours) and the size.
class SpeciesBook {
public:
    // False with a message when a file does not read, a description names no table row, a row
    // has no description, or a description names an unknown plan or part.
    bool Load(const std::string& descriptions, const std::string& tableDirectory, std::string& error);
    const std::vector<SpeciesLook>& Species() const { return m_Species; }

    static const std::vector<std::string>& Plans();
    static const std::vector<std::string>& Parts();

private:
    std::vector<SpeciesLook> m_Species;
};

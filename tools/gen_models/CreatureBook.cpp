/*
 * Joins the species descriptions with the monster and nature tables into the list of looks the
 * models are built from. Load indexes the nature colours by id and the descriptions by model name,
 * then walks the monster table, whose order the list keeps. Each description is taken out of the
 * index once matched, which is how leftovers are found at the end. A failure during the walk can
 * leave the list partly filled, so it is meant to be read only after Load returns true.
 */
#include "tools/gen_models/CreatureBook.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>

namespace {

std::optional<nlohmann::json> ReadJson(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
    if (document.is_discarded()) {
        error = path + " is not JSON";
        return std::nullopt;
    }
    return document;
}

// A t of 0 gives a and 1 gives b; the result is opaque whatever the alpha of either.
engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// An absent key arrives here as null and takes the fallback, as does text that is not a colour.
engine::Color Hex(const nlohmann::json& value, engine::Color fallback) {
    return value.is_string() ? engine::Color::FromHex(value.get<std::string>()).value_or(fallback) : fallback;
}

// The first nature colours the body, the second (or a deeper shade of the first) the markings.
Palette PaletteOf(const std::string& natures, const std::map<int, engine::Color>& natureColours,
                  const nlohmann::json& overrides) {
    std::vector<engine::Color> colours;
    size_t start = 0;
    // Splits on underscores, so "3_12" gives 3 and 12. The <= lets a trailing underscore end in an
    // empty piece, which is skipped, as is an id missing from the nature table.
    while (start <= natures.size()) {
        size_t end = natures.find('_', start);
        std::string id = natures.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!id.empty())
            if (auto found = natureColours.find(std::stoi(id)); found != natureColours.end())
                colours.push_back(found->second);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    engine::Color first = colours.empty() ? engine::Color{0.78f, 0.76f, 0.7f, 1} : colours[0];
    // A lone nature is darkened by 35 percent for the markings: a channel of 0.8 becomes 0.52.
    engine::Color second = colours.size() > 1 ? colours[1] : Mix(first, engine::Color::Black(), 0.35f);
    Palette palette;
    palette.body = Hex(overrides.value("body", nlohmann::json()), first);
    palette.accent = Hex(overrides.value("accent", nlohmann::json()), second);
    // Belly and glow are mixed from the colours after any override, so overriding the body also
    // changes the belly.
    palette.belly = Mix(palette.body, engine::Color::White(), 0.55f);
    palette.eye = Hex(overrides.value("eye", nlohmann::json()), engine::Color{0.12f, 0.1f, 0.12f, 1});
    palette.glow = Mix(palette.accent, engine::Color{1, 0.95f, 0.6f, 1}, 0.5f);
    return palette;
}

} // namespace

bool CreatureLook::Has(const std::string& part) const {
    return std::find(parts.begin(), parts.end(), part) != parts.end();
}

bool CreatureBook::Load(const std::string& descriptions, const std::string& tableDirectory,
                        std::string& error) {
    // All three files are tried before the check, so if several fail the message is about the
    // last.
    auto book = ReadJson(descriptions, error);
    auto monsters = ReadJson(tableDirectory + "/monsterinfojson.json", error);
    auto natures = ReadJson(tableDirectory + "/natureinfojson.json", error);
    if (!book || !monsters || !natures)
        return false;
    std::map<int, engine::Color> natureColours;
    for (const auto& row : natures->value("listNatureInfoJson", nlohmann::json::array()))
        natureColours[row.value("id", 0)] = Hex(row.value("color", nlohmann::json()), engine::Color::White());
    std::map<std::string, nlohmann::json> described;
    for (const auto& entry : book->value("species", nlohmann::json::array()))
        described[entry.value("model", "")] = entry;

    m_Species.clear();
    for (const auto& row : monsters->value("listMonsterInfoJson", nlohmann::json::array())) {
        const std::string model = row.value("modelName", "");
        auto found = described.find(model);
        if (found == described.end()) {
            error = "species " + model + " has no description in " + descriptions;
            return false;
        }
        const nlohmann::json& entry = found->second;
        CreatureLook look;
        look.model = model;
        look.icon = row.value("iconName", "");
        look.exchangeItem = row.value("id_exchange", 0);
        look.plan = entry.value("plan", "");
        look.stage = entry.value("stage", 1);
        look.build = entry.value("build", std::map<std::string, float, std::less<>>());
        look.parts = entry.value("parts", std::vector<std::string>());
        look.palette = PaletteOf(row.value("nature", ""), natureColours,
                                 entry.value("colours", nlohmann::json::object()));
        float scale = row.value("modelScale", 1.0f);
        // Undoes the table's scale: a height of 3 at scale 1.5 gives 2 model units. A scale of
        // zero or less counts as 1 to avoid a bad division.
        look.height = row.value("modelHeight", 1.0f) / (scale > 0 ? scale : 1.0f);
        // Ends the life of entry, so it must not be read below. A second row with the same model
        // name would now find no description and fail the load.
        described.erase(found);
        m_Species.push_back(std::move(look));
    }
    if (!described.empty()) {
        error = "description " + described.begin()->first + " names no row of monsterinfojson";
        return false;
    }
    return true;
}

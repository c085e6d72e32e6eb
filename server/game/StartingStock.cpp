/*
 * Reads the operator's JSON file into the gold, diamonds, items and monsters a new role gets on
 * top of its kit. Load reads and parses the text, then hands the document to a StockReader, which
 * fills the stock and checks the values against their ranges and the game tables on the way. The
 * first problem throws an error that names the file, so a caller gets a complete stock or none.
 */
#include "server/game/StartingStock.h"

#include "config/JsonModule.h"
#include "server/game/GrowthService.h"
#include "state/Define.h"
#include "state/ItemInfo.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace server {

namespace {

using Json = nlohmann::json;

// Leaves room for what the kit and play add without overflowing the role's fields.
constexpr int32_t kMaxMoney = 1'000'000'000;
// Bounds one entry's count; StarterKit checks the sum over the entries against the role's
// capacity.
constexpr int32_t kMaxMonsterCount = 1000;
constexpr const char* kStarterWord = "starter";

// "gold" at the top, "items[0].count" inside a list.
std::string Path(const std::string& where, const char* key) {
    return where.empty() ? key : where + "." + key;
}

// Fills a stock it does not own. Values are written as they are checked, so a throw leaves the
// stock partly filled; Load's copy is then discarded.
class StockReader {
public:
    StockReader(StartingStock& stock, const JsonModule& tables) : m_Stock(stock), m_Tables(tables) {}

    void Read(const Json& document) {
        // Unknown keys are refused before a value is read; otherwise a misspelt "dimond" would
        // pass as no diamonds at all.
        OnlyKeys(document, "", {"gold", "diamond", "items", "monsters"});
        m_Stock.gold = Whole(document, "", "gold", 0, kMaxMoney).value_or(0);
        m_Stock.diamond = Whole(document, "", "diamond", 0, kMaxMoney).value_or(0);
        for (const auto& [index, entry] : Entries(document, "items")) {
            std::string where = "items[" + index + "]";
            OnlyKeys(entry, where, {"id", "count"});
            m_Stock.items.push_back(
                {ItemId(entry, where), Required(entry, where, "count", 1, ItemInfo::kMaxCount)});
        }
        for (const auto& [index, entry] : Entries(document, "monsters")) {
            std::string where = "monsters[" + index + "]";
            OnlyKeys(entry, where, {"species", "stars", "level", "count"});
            StartingStock::Monster monster;
            monster.species = Species(entry, where);
            monster.stars = Whole(entry, where, "stars", 1, GrowthService::kMaxStars).value_or(1);
            // The star row sets the highest level, so stars have to be read before level. The
            // lookup also runs for the default of 1 star.
            const MonsterStarInfoJsonItem* row = m_Tables.GetMonsterStarInfoJsonItemByStar(monster.stars);
            if (!row)
                throw m_Stock.Fault(Path(where, "stars") + " " + std::to_string(monster.stars) +
                                    " has no row in the star table");
            monster.level = Whole(entry, where, "level", 1, row->level_max).value_or(1);
            monster.count = Whole(entry, where, "count", 1, kMaxMonsterCount).value_or(1);
            m_Stock.monsters.push_back(monster);
        }
    }

private:
    // Has to run before the lookups in the same value: find on a JSON value that is not an object
    // just reports nothing found, so a list would pass for an object with its keys left out.
    void OnlyKeys(const Json& object, const std::string& where,
                  std::initializer_list<const char*> keys) const {
        std::string names;
        for (const char* key : keys)
            names += std::string(names.empty() ? "" : ", ") + key;
        const std::string what = where.empty() ? "the file" : where;
        if (!object.is_object())
            throw m_Stock.Fault(what + " wants a JSON object with the keys " + names);
        for (const auto& [key, value] : object.items()) {
            if (std::ranges::none_of(keys, [&key](const char* known) { return key == known; }))
                throw m_Stock.Fault(what + " has the unknown key \"" + key + "\" (it takes " + names + ")");
        }
    }

    // The entries of a list under the key, with their positions; none when the key is absent.
    std::vector<std::pair<std::string, Json>> Entries(const Json& document, const char* key) const {
        std::vector<std::pair<std::string, Json>> entries;
        auto found = document.find(key);
        if (found == document.end())
            return entries;
        if (!found->is_array())
            throw m_Stock.Fault(std::string(key) + " wants a list, got " + found->dump());
        // The position is kept as text because it only goes into fault paths such as
        // "items[2].count".
        for (size_t i = 0; i < found->size(); ++i)
            entries.emplace_back(std::to_string(i), (*found)[i]);
        return entries;
    }

    // Nothing when the key is absent, so the caller picks the default. A key that is there has to
    // be good: null, 1.5 and "5" all throw.
    std::optional<int32_t> Whole(const Json& object, const std::string& where, const char* key, int32_t low,
                                 int32_t high) const {
        auto found = object.find(key);
        if (found == object.end())
            return std::nullopt;
        // Compared as int64_t before narrowing, so 4294967297 is refused instead of turning into
        // 1. An unsigned number too large for int64_t becomes negative and falls below low, which
        // is 0 or 1 in the calls here.
        if (!found->is_number_integer() || found->get<int64_t>() < low || found->get<int64_t>() > high)
            throw m_Stock.Fault(Path(where, key) + " wants a whole number from " + std::to_string(low) +
                                " to " + std::to_string(high) + ", got " + found->dump());
        return found->get<int32_t>();
    }

    // Whole for a key that has no default.
    int32_t Required(const Json& object, const std::string& where, const char* key, int32_t low,
                     int32_t high) const {
        std::optional<int32_t> value = Whole(object, where, key, low, high);
        if (!value)
            throw m_Stock.Fault(Path(where, key) + " is missing");
        return *value;
    }

    // The table lookup makes a mistyped id fail while the file is loaded, not when a role is
    // created. Money is refused because gold and diamonds are fields of the new role, not entries
    // in its bag.
    int32_t ItemId(const Json& entry, const std::string& where) const {
        int32_t id = Required(entry, where, "id", 1, INT32_MAX);
        const ItemInfoJsonItem* row = m_Tables.GetItemInfoJsonItemById(id);
        if (!row)
            throw m_Stock.Fault(Path(where, "id") + " " + std::to_string(id) + " is not in the item table");
        if (row->itemType == static_cast<int32_t>(ItemType::money))
            throw m_Stock.Fault(Path(where, "id") + " " + std::to_string(id) +
                                " is money: give gold and diamonds with their own keys");
        return id;
    }

    // Nothing stands for the word "starter": MakeRole then uses the species the player chose. A
    // number has to be in the monster table.
    std::optional<int32_t> Species(const Json& entry, const std::string& where) const {
        auto found = entry.find("species");
        if (found != entry.end() && found->is_string() && found->get<std::string>() == kStarterWord)
            return std::nullopt;
        // Tested ahead of Required so that the fault can mention "starter" as a choice; Required
        // would ask for a whole number only.
        if (found == entry.end() || !found->is_number_integer())
            throw m_Stock.Fault(Path(where, "species") + " wants a species id or \"starter\"" +
                                (found == entry.end() ? "" : ", got " + found->dump()));
        int32_t species = Required(entry, where, "species", 1, INT32_MAX);
        if (!m_Tables.GetMonsterInfoJsonItemById(species))
            throw m_Stock.Fault(Path(where, "species") + " " + std::to_string(species) +
                                " is not in the monster table");
        return species;
    }

    StartingStock& m_Stock;
    const JsonModule& m_Tables;
};

} // namespace

// Builds the error and leaves the throw to the caller. StarterKit uses it too, so a stock that
// does not fit is reported with the same file path.
std::runtime_error StartingStock::Fault(const std::string& fault) const {
    return std::runtime_error("starting stock " + path + ": " + fault);
}

StartingStock StartingStock::Load(const std::string& path, const JsonModule& tables) {
    StartingStock stock;
    // Set before anything can fail, because Fault puts it in the message.
    stock.path = path;
    // Without a path there is no file to read, and the default stock is returned.
    if (path.empty())
        return stock;
    std::error_code error;
    std::ifstream file(path);
    std::ostringstream text;
    // The error_code form gives false on a file system error instead of throwing an exception
    // without the stock's path. Inserting a stream buffer fails when it yields no characters, so
    // an empty file is reported here too, not as bad JSON.
    if (!std::filesystem::is_regular_file(path, error) || !(text << file.rdbuf()))
        throw stock.Fault("cannot be read");
    Json document;
    // Only the parse is inside the try: its error lacks the path, while the reader's faults
    // already have it.
    try {
        document = Json::parse(text.str());
    } catch (const Json::parse_error& fault) {
        throw stock.Fault(std::string("is not JSON: ") + fault.what());
    }
    StockReader(stock, tables).Read(document);
    return stock;
}

} // namespace server

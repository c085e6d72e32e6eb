#include "tools/check_data/RowChecker.h"

#include "config/JsonModule.h"
#include "state/Common.h"
#include "state/FlatStringError.h"
#include "state/ItemModule.h"

#include <algorithm>
#include <cctype>

namespace {

const char* TargetName(RowChecker::Target target) {
    switch (target) {
    case RowChecker::Target::Language:
        return "language";
    case RowChecker::Target::Skill:
        return "skill";
    case RowChecker::Target::Item:
        return "item";
    case RowChecker::Target::Dialog:
        return "dialog";
    case RowChecker::Target::Button:
        return "button";
    case RowChecker::Target::Npc:
        return "npc";
    case RowChecker::Target::Nature:
        return "nature";
    case RowChecker::Target::Species:
        return "monster";
    case RowChecker::Target::Effect:
        return "effect";
    case RowChecker::Target::Transmit:
        return "transmit point";
    }
    return "";
}

template <class Row> bool HasRow(const std::vector<Row>& rows, int32_t id) {
    return std::any_of(rows.begin(), rows.end(), [id](const Row& row) { return row.id == id; });
}

} // namespace

bool RowChecker::Exists(Target target, int32_t id) const {
    switch (target) {
    case Target::Language:
        return HasRow(m_Tables.listLanguageInfoJson, id);
    case Target::Skill:
        return HasRow(m_Tables.listSkillInfoJson, id);
    case Target::Item:
        return HasRow(m_Tables.listItemInfoJson, id);
    case Target::Dialog:
        return HasRow(m_Tables.listDialogInfoJson, id);
    case Target::Button:
        return HasRow(m_Tables.listButtonInfoJson, id);
    case Target::Npc:
        return HasRow(m_Tables.listNpcInfoJson, id);
    case Target::Nature:
        return HasRow(m_Tables.listNatureInfoJson, id);
    case Target::Species:
        return HasRow(m_Tables.listMonsterInfoJson, id);
    case Target::Effect:
        return HasRow(m_Tables.listEffectInfoJson, id);
    case Target::Transmit:
        return HasRow(m_Tables.listTransmitInfoJson, id);
    }
    return false;
}

void RowChecker::Problem(std::string_view field, const std::string& problem) {
    m_Report.Add(m_Document, m_RowId, field, problem);
}

template <class Parse> bool RowChecker::Parses(std::string_view field, const std::string& text, Parse parse) {
    try {
        parse();
        return true;
    } catch (const FlatStringError& error) {
        Problem(field, "\"" + text + "\" does not parse: " + error.what());
        return false;
    }
}

void RowChecker::Id(std::string_view field, Target target, int32_t id) {
    if (!Exists(target, id))
        Problem(field, std::string(TargetName(target)) + " " + std::to_string(id) + " does not exist");
}

void RowChecker::IdList(std::string_view field, Target target, const std::string& text) {
    std::vector<int32_t> ids;
    if (!Parses(field, text, [&] { ids = Common::StringToListInt(text, '_'); }))
        return;
    for (int32_t id : ids)
        Id(field, target, id);
}

void RowChecker::Entries(std::string_view field, Target target, const std::string& text, size_t width) {
    for (const std::string& entry : Common::StringToListString(text, '|')) {
        std::vector<int32_t> numbers;
        if (!Parses(field, entry, [&] { numbers = Common::StringToListInt(entry, '_'); }))
            continue;
        if (numbers.size() < width) {
            Problem(field, "entry \"" + entry + "\" has fewer than " + std::to_string(width) + " numbers");
            continue;
        }
        Id(field, target, numbers[0]);
    }
}

void RowChecker::ItemList(std::string_view field, const std::string& text) {
    const std::vector<std::string> entries = Common::StringToListString(text, '|');
    std::vector<ItemInfo> items;
    if (!Parses(field, text, [&] { items = ItemModule::StringToListItemInfo(text); }))
        return;
    if (items.size() == entries.size())
        return;
    for (const std::string& entry : entries) {
        ItemInfo item;
        item.Init(entry);
        if (!item.IsValid())
            Problem(field, "item entry \"" + entry + "\" is not an existing item with a count");
    }
}

void RowChecker::Numbers(std::string_view field, const std::string& text, size_t count) {
    std::vector<int32_t> numbers;
    if (Parses(field, text, [&] { numbers = Common::StringToListInt(text, '_'); }) && numbers.size() != count)
        Problem(field, "\"" + text + "\" holds " + std::to_string(numbers.size()) + " numbers, not " +
                           std::to_string(count));
}

void RowChecker::Floats(std::string_view field, const std::string& text) {
    Parses(field, text, [&] { Common::StringToListFloat(text, '_'); });
}

void RowChecker::Position(std::string_view field, const std::string& text) {
    Parses(field, text, [&] { Common::StringToVector3(text, ','); });
}

void RowChecker::Colour(std::string_view field, const std::string& text) {
    const bool valid =
        text.size() == 7 && text[0] == '#' &&
        std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c); });
    if (!valid)
        Problem(field, "\"" + text + "\" is not a colour code #RRGGBB");
}

void RowChecker::InSet(std::string_view field, int32_t value, const std::vector<int32_t>& allowed) {
    if (std::find(allowed.begin(), allowed.end(), value) == allowed.end())
        Problem(field, std::to_string(value) + " is not one of the defined values");
}

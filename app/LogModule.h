#pragma once

#include "base/FirstInstance.h"
#include "engine/core/Component.h"
#include "state/Define.h"

#include <map>
#include <string>
#include <vector>

struct FightData;

// Named bundles of text lines for the developer; the battle keeps its latest state in `fight`.
class LogModule : public engine::Component, public FirstInstance<LogModule> {
public:
    // The first log module made becomes the instance until it is destroyed.
    LogModule();

    void AddString(int id, std::string text);
    void ClearString(int id);
    // Writes the id's lines, oldest first, at error level when the flag is set; nothing otherwise.
    void ShowLog(int id, bool isError) const;
    // Replaces (with the clear flag) or extends list `fight` with the battle's readable state.
    void AddFightData(const FightData& fightData, bool isClear);

    static std::string FightDataText(const FightData& fightData);

    std::map<int, std::vector<std::string>> dicLogString;
};

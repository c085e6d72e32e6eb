#pragma once

#include <cstdint>
#include <string>

struct SkillInfoJsonItem;

// One skill slot of a monster; id and curPP are -1 while the slot is empty.
class SkillInfo {
public:
    static constexpr int32_t kFallbackSkillId = 10002;

    int32_t id = -1;
    int32_t curPP = -1;
    const SkillInfoJsonItem* infoJson = nullptr;

    // -1 empties the slot. A skill without a row borrows the row of the fallback skill, keeping its own id.
    void Init(int32_t id_json);

    bool IsEmpty() const { return id == -1; }
    std::string PPToString() const;
    std::string AttTypeToString() const;
    std::string AttTypeToString2() const;
    std::string AttPerToString() const;
    std::string ProToString() const;
};

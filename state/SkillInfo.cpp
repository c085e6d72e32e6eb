/*
 * Fills a skill slot from its config row and turns that row into short texts for display. Init
 * sets infoJson, and the text methods read it afterwards, giving "" while it is null, so they can
 * be called on an empty slot.
 */
#include "state/SkillInfo.h"

#include "base/Log.h"
#include "config/JsonModule.h"

namespace {

std::string FigureToString(const SkillInfoJsonItem* row, int32_t figure) {
    // No row gives "", while a row with a negative figure gives "--"; 0 is a real figure and shows
    // as "0".
    if (row == nullptr)
        return "";
    return figure < 0 ? "--" : std::to_string(figure);
}

} // namespace

void SkillInfo::Init(int32_t id_json) {
    id = id_json;
    curPP = -1;
    // Cleared before the lookup, so that emptying a used slot with -1 does not leave the previous
    // skill's row behind.
    infoJson = nullptr;
    if (id_json == -1)
        return;
    infoJson = JsonModule::Instance()->GetSkillInfoJsonItemById(id_json);
    if (infoJson == nullptr)
        infoJson = JsonModule::Instance()->GetSkillInfoJsonItemById(kFallbackSkillId);
    if (infoJson == nullptr) {
        Log::Error("技能出错 id_skill = " + std::to_string(kFallbackSkillId));
        // Without even the fallback row curPP stays -1 but id stays set, so IsEmpty() is false
        // although infoJson is null.
        return;
    }
    curPP = infoJson->pp;
}

std::string SkillInfo::PPToString() const {
    if (infoJson == nullptr)
        return "";
    return std::to_string(curPP) + "/" + std::to_string(infoJson->pp);
}

std::string SkillInfo::AttTypeToString() const {
    if (infoJson == nullptr)
        return "";
    switch (infoJson->attType) {
    case 1:
        return "物";
    case 2:
        return "特";
    case 3:
        return "变";
    default:
        return "";
    }
}

std::string SkillInfo::AttTypeToString2() const {
    if (infoJson == nullptr)
        return "";
    switch (infoJson->attType) {
    case 1:
        return "物攻";
    case 2:
        return "特攻";
    case 3:
        return "变化";
    default:
        return "";
    }
}

std::string SkillInfo::AttPerToString() const {
    // The 0 only avoids reading through a null row; FigureToString returns "" before looking at
    // it.
    return FigureToString(infoJson, infoJson == nullptr ? 0 : infoJson->attPer);
}

std::string SkillInfo::ProToString() const {
    return FigureToString(infoJson, infoJson == nullptr ? 0 : infoJson->pro);
}

/*
 * Shows a skill's name, nature, attack type, figures and description beside the tile it was opened
 * from. Init builds a temporary SkillInfo from the id and reads the texts from its table row;
 * nothing is kept, so no data event is needed and CloseAllUI is the one event heard.
 */
#include "state/ui/UI_SkillTips.h"

#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "base/TextTranslation.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "state/Common.h"
#include "state/CommonClient.h"
#include "state/SkillInfo.h"
#include "state/tiles/ScreenWidgets.h"

void UI_SkillTips::Awake() {
    engine::BindClick(*this, "BtnClose", [this] { Close(); });
}

void UI_SkillTips::OnEnable() {
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_SkillTips::Close);
}

void UI_SkillTips::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_SkillTips::Close);
}

void UI_SkillTips::Init(int32_t id_skill, const engine::Node& tile) {
    SkillInfo skill;
    skill.Init(id_skill);
    const JsonModule& tables = *JsonModule::Instance();
    // An id without a table row leaves the previous texts in place, though the panel is still
    // moved to the tile.
    if (skill.infoJson) {
        screen::SetText(*this, "Panel/TextName", tables.GetLanguageStrById(skill.infoJson->idL_name));
        screen::SetText(*this, "Panel/TextNature", CommonClient::GetStrNature(skill.infoJson->nature));
        screen::SetText(*this, "Panel/TextAttType", TextTranslation::Translate(skill.AttTypeToString2()));
        screen::SetText(*this, "Panel/TextAttPer", std::to_string(skill.infoJson->attPer));
        screen::SetText(*this, "Panel/TextPro", std::to_string(skill.infoJson->pro));
        screen::SetText(*this, "Panel/TextDes",
                        Common::Unescape(tables.GetLanguageStrById(skill.infoJson->idL_des)));
    }
    screen::PlaceBeside(*this, "Panel", tile);
}

void UI_SkillTips::Close() {
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}

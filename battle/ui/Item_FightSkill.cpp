/*
 * Shows one skill as a tile in its nature's colour and passes clicks on to the battle screen.
 * Awake finds the parts and hooks the button, Init fills the tile and may be called again with
 * another skill, and ClickSkill reports the stored skill's config row to UI_Fight.
 */
#include "battle/ui/Item_FightSkill.h"

#include "battle/ui/UI_Fight.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void Item_FightSkill::Awake() {
    imageBG1 = GetNode()->GetComponent<engine::Image>();
    imageBG2 = engine::FindComponent<engine::Image>(*this, "ImageBg2");
    goContent = engine::FindNode(*this, "NodeContent");
    imageNature = engine::FindComponent<engine::Image>(*this, "NodeContent/ImageNature");
    textNature = engine::FindComponent<engine::Text>(*this, "NodeContent/ImageNature/Text");
    textName = engine::FindComponent<engine::Text>(*this, "NodeContent/TextName");
    textPP = engine::FindComponent<engine::Text>(*this, "NodeContent/TextPP");
    if (auto* button = GetNode()->GetComponent<engine::Button>())
        button->onClick.AddListener([this] { ClickSkill(); });
}

void Item_FightSkill::Init(UI_Fight* ui, const SkillInfo& info) {
    uiFight = ui;
    // The skill is copied, since UI_Fight::UpdateChoose passes a local variable that is gone by
    // the time of a click.
    skillInfo = info;
    const bool empty = skillInfo.IsEmpty() || !skillInfo.infoJson;
    if (goContent)
        goContent->SetActive(!empty);
    // White stands for an empty slot, a nature without a row and a colour that does not parse, so
    // a reused tile does not keep its former tint.
    engine::Color color = engine::Color::White();
    if (!empty) {
        const JsonModule& tables = *JsonModule::Instance();
        const NatureInfoJsonItem* nature = tables.GetNatureInfoJsonItemById(skillInfo.infoJson->nature);
        if (nature)
            color = engine::Color::FromHex(nature->color).value_or(color);
        if (textNature)
            textNature->SetText(nature ? tables.GetLanguageStrById(nature->idL_name) : "");
        // The name stays in its own colour: on a tile of the nature's colour a name of that colour
        // could not be read.
        if (textName)
            textName->SetText(tables.GetLanguageStrById(skillInfo.infoJson->idL_name));
        if (textPP)
            textPP->SetText(skillInfo.PPToString());
        if (imageNature)
            imageNature->SetColor(color);
    }
    for (engine::Image* image : {imageBG1, imageBG2})
        if (image)
            image->SetColor(color);
}

void Item_FightSkill::ClickSkill() {
    // An empty tile still receives clicks, so the test made in Init is repeated here.
    if (uiFight && !skillInfo.IsEmpty() && skillInfo.infoJson)
        uiFight->ClickFightSkill(*skillInfo.infoJson);
}

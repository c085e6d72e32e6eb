/*
 * Draws a skill slot as a filled tile or a blank one and reports clicks by slot number. Init
 * decides which of the two it is and records the skill id, with -1 standing for an empty slot.
 * Both click paths test that id, so an empty tile neither picks a skill nor opens tips.
 */
#include "state/ui/Item_Skill.h"

#include "app/PoolManager.h"
#include "base/TextTranslation.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "state/SkillInfo.h"
#include "state/tiles/ScreenWidgets.h"
#include "state/ui/UI_SkillTips.h"

namespace {

// The child texts that are shown or hidden together. A new text on the tile belongs here, or it
// would stay visible on an empty slot.
constexpr const char* kTexts[] = {"TextNature", "TextName", "TextPP", "TextAttType", "TextAttPer", "TextPro"};

// An empty path tints the tile's own background.
void Tint(const engine::Component& root, std::string_view path, std::string_view hex) {
    auto* image =
        path.empty() ? root.GetComponent<engine::Image>() : engine::FindComponent<engine::Image>(root, path);
    // A colour string that cannot be parsed, or a missing image, leaves the present tint as it is.
    std::optional<engine::Color> colour = engine::Color::FromHex(hex);
    if (image && colour)
        image->SetColor(*colour);
}

} // namespace

void Item_Skill::Awake() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener([this] {
            if (onChoose && id_skill >= 0)
                onChoose(index);
        });
    engine::BindClick(*this, "BtnTips", [this] { ClickTips(); });
}

void Item_Skill::Init(int slot, const SkillInfo& skill) {
    index = slot;
    id_skill = skill.IsEmpty() ? -1 : skill.id;
    // The table row is required as well as a skill, because the texts and the nature below are
    // read through infoJson.
    const bool filled = !skill.IsEmpty() && skill.infoJson;
    for (const char* text : kTexts)
        screen::SetShown(*this, text, filled);
    screen::SetShown(*this, "ImgNature", filled);
    screen::SetShown(*this, "BtnTips", filled);
    if (!filled) {
        // Tiles are refilled in place, so the background has to be reset to white or it would keep
        // the previous skill's colour.
        Tint(*this, "", "#FFFFFFFF");
        return;
    }
    const JsonModule& tables = *JsonModule::Instance();
    const NatureInfoJsonItem* nature = tables.GetNatureInfoJsonItemById(skill.infoJson->nature);
    // A nature missing from the tables gives a grey tile with a blank nature text, while the
    // skill's own texts are still drawn.
    const std::string colour = nature ? nature->color : "#808080";
    Tint(*this, "", colour);
    Tint(*this, "ImgNature", colour);
    screen::SetText(*this, "TextNature", nature ? tables.GetLanguageStrById(nature->idL_name) : "");
    screen::SetText(*this, "TextName", tables.GetLanguageStrById(skill.infoJson->idL_name));
    screen::SetText(*this, "TextPP", skill.PPToString());
    screen::SetText(*this, "TextAttType", TextTranslation::Translate(skill.AttTypeToString()));
    screen::SetText(*this, "TextAttPer", skill.AttPerToString());
    screen::SetText(*this, "TextPro", skill.ProToString());
}

void Item_Skill::ClickTips() {
    screen::PlaySound(SoundType::Button_Click);
    if (id_skill < 0)
        return;
    // The tile's node is passed along so that the tips can be placed next to it.
    if (auto* tips = PoolManager::Instance()->ShowUI<UI_SkillTips>("UI_SkillTips"))
        tips->Init(id_skill, *GetNode());
}

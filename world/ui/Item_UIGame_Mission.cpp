/*
 * Shows one mission in the main screen's list and acts on it when clicked. Init stores a copy of
 * the mission and paints the labels; Click and Category later look up its table row by the stored
 * id.
 */
#include "world/ui/Item_UIGame_Mission.h"

#include "app/AudioModule.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/session/ClientMissionModule.h"
#include "state/CommonClient.h"
#include "world/GameController.h"

namespace {

// The two states that Click acts on; in other states a click just makes its sound.
constexpr int32_t kInProgress = 1;
constexpr int32_t kClaimable = 2;

// A missing label is skipped, and a colour that cannot be parsed leaves the label's present one.
void SetText(const engine::Component& root, const char* path, std::string text, std::string_view hex) {
    auto* label = engine::FindComponent<engine::Text>(root, path);
    if (!label)
        return;
    label->SetText(std::move(text));
    if (std::optional<engine::Color> color = engine::Color::FromHex(hex))
        label->SetColor(*color);
}

} // namespace

void Item_UIGame_Mission::Awake() {
    if (auto* button = GetNode()->GetComponent<engine::Button>())
        button->onClick.AddListener([this] { Click(); });
}

// Called again whenever the list refreshes, so it sets everything that an earlier mission may have
// left on the row.
void Item_UIGame_Mission::Init(int32_t itemIndex, const MissionItemData& itemData) {
    index = itemIndex;
    m_Data = itemData;
    const bool claimable = itemData.state == kClaimable;
    const std::string_view headColor = claimable ? "#26E733" : "#FFD35D";
    SetText(*this, "TextName", CommonClient::GetMissionStrName(itemData), headColor);
    SetText(*this, "TextNum", CommonClient::GetMissionStrNum(itemData), headColor);
    SetText(*this, "TextDes", CommonClient::GetMissionStrDes(itemData), claimable ? "#26E733" : "#ffffff");
    if (engine::Node* redPoint = engine::FindNode(*this, "RedPoint"))
        redPoint->SetActive(false);
}

void Item_UIGame_Mission::Click() {
    if (AudioModule* audio = AudioModule::Instance())
        audio->PlaySound(SoundType::Button_Click);
    const MissionInfoJsonItem* row =
        m_Data ? JsonModule::Instance()->GetMissionInfoJsonItemById(m_Data->id) : nullptr;
    // A mission without a table row can be neither claimed nor followed.
    if (!row)
        return;
    // The claim needs just the id; the way to the target comes from the row's type and num_finish.
    if (m_Data->state == kClaimable)
        ClientMissionModule::Instance().RewardMission_C2S(m_Data->id);
    else if (m_Data->state == kInProgress)
        if (GameController* game = GameController::Instance())
            game->GoByMissionType(static_cast<MissionType>(row->type), row->num_finish);
}

// Reads mission_type, a different column from the type that steers Click. GameUI uses it to find
// the story row.
int32_t Item_UIGame_Mission::Category() const {
    const MissionInfoJsonItem* row =
        m_Data ? JsonModule::Instance()->GetMissionInfoJsonItemById(m_Data->id) : nullptr;
    return row ? row->mission_type : 0;
}

// Gives the text on the label itself, so it is empty when the label is missing.
std::string Item_UIGame_Mission::ShownName() const {
    const auto* label = engine::FindComponent<engine::Text>(*this, "TextName");
    return label ? label->GetText() : std::string();
}

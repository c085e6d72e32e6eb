/*
 * Shows one nearby NPC as a coloured name and sends the avatar to it on a click. GameUI fills the
 * row through Init and returns it to the pool through Hide.
 */
#include "world/ui/Item_UIGame_Near.h"

#include "app/AudioModule.h"
#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/CommonClient.h"
#include "world/GameController.h"
#include "world/NpcController.h"

void Item_UIGame_Near::Awake() {
    m_TextName = engine::FindComponent<engine::Text>(*this, "TextName");
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener([this] { Click(); });
}

void Item_UIGame_Near::Init(int rowIndex, NpcController* npc) {
    index = rowIndex;
    // Stored before the checks, so the row stays clickable even if its name cannot be shown.
    ctrl = npc;
    if (!m_TextName || !npc || !npc->json)
        return;
    m_TextName->SetText("<color=" + CommonClient::GetNearNpcNameColor(npc->json->type) + ">" +
                        JsonModule::Instance()->GetLanguageStrById(npc->json->idL_name) + "</color>");
}

void Item_UIGame_Near::Click() {
    if (AudioModule* audio = AudioModule::Instance())
        audio->PlaySound(SoundType::Button_Click);
    GameController* game = GameController::Instance();
    // The NPC may have been hidden since the list was filled, so isShow is tested at the click.
    if (ctrl && ctrl->isShow && game)
        game->GoToNpcAndTalk(ctrl->id_json);
}

void Item_UIGame_Near::Hide() {
    // A pooled row must not keep pointing at an NPC it no longer shows.
    ctrl = nullptr;
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}

/*
 * Labels a dialog button from its table row and runs the action of the row's type on a click.
 * UI_Dialog takes the button from the pool, calls Init for the page and later Hide to return it.
 */
#include "world/ui/Item_Button.h"

#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/session/ClientInfoModule.h"
#include "net/session/ClientMonsterModule.h"
#include "world/ui/UI_Dialog.h"

namespace {

// The values match the type column of the button table.
enum ButtonType : int32_t { Close = 1, Restore = 2, Transmit = 3 };

} // namespace

void Item_Button::Awake() {
    m_Text = engine::FindComponent<engine::Text>(*this, "Text");
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener([this] { Click(); });
}

void Item_Button::Init(UI_Dialog* dialog, int32_t buttonId) {
    ui = dialog;
    id = buttonId;
    json = JsonModule::Instance()->GetButtonInfoJsonItemById(buttonId);
    if (json && m_Text)
        m_Text->SetText(JsonModule::Instance()->GetLanguageStrById(json->idL_name));
}

void Item_Button::Click() {
    // Hide clears the dialog, so a button resting in the pool ignores clicks.
    if (!json || !ui)
        return;
    switch (json->type) {
    case Close:
        ui->Hide();
        break;
    case Restore:
        ClientMonsterModule::Instance().RestoreAllMonster_C2S();
        // The finish pages may need fewer buttons and send this one back to the pool, which clears
        // ui; nothing may use ui after this call.
        ui->InitFinishDialog();
        break;
    case Transmit:
        if (ui->json_npc)
            ClientInfoModule::Instance().SetTransmit_C2S(ui->json_npc->type_num);
        ui->InitFinishDialog();
        break;
    default:
        break;
    }
}

void Item_Button::Hide() {
    ui = nullptr;
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}

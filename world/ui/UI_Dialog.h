#pragma once

#include "engine/core/Component.h"
#include "engine/core/NodeRef.h"
#include "world/DialogScreen.h"
#include "world/ui/DialogInfo.h"

#include <functional>
#include <vector>

class Item_Button;

namespace engine {
class Node;
class Text;
} // namespace engine

// The NPC dialog: pages of a speaker's name and text with action buttons; passing the last page
// closes it and runs the NPC's end action.
class UI_Dialog : public engine::Component, public DialogScreen {
public:
    const NpcInfoJsonItem* json_npc = nullptr;
    std::function<void()> action;
    // The NPC spoken to, by its node: the dialog outlives the world scene it was opened in.
    engine::NodeRef npcCtrl;
    std::vector<DialogInfo> listDialogInfo;
    int curDialogInfoIndex = -1;
    std::vector<Item_Button*> listItemButton;

    void InitNpcTalk(const NpcInfoJsonItem& jsonNpc, std::function<void()> action,
                     NpcController* npcCtrl) override;
    void AddListDialog();
    void AddListFinishDialog();
    void NextDialog();
    void ClickNext();
    void UpdateListButton(const DialogInfo& info);
    void InitFinishDialog();
    void Hide();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowPage(const DialogInfo& info);

    engine::Text* m_TextName = nullptr;
    engine::Text* m_TextContent = nullptr;
    engine::Node* m_TranButton = nullptr;
};

/*
 * Plays an NPC's dialog page by page, with action buttons where a page lists them. InitNpcTalk
 * picks the pages by the NPC's type and shows the first; NextDialog steps on and, past the last,
 * closes the dialog and runs the caller's end action. A button may call InitFinishDialog, which
 * swaps the pages for the closing ones. Pages and position are shared by these methods, so whoever
 * refills the list must reset the index to -1 before NextDialog.
 */
#include "world/ui/UI_Dialog.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "base/Log.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/Text.h"
#include "state/Common.h"
#include "world/NpcController.h"
#include "world/NpcObjController.h"
#include "world/ui/Item_Button.h"

namespace {

// The same four types for which InitNpcTalk builds pages.
bool ContentShown(NpcType type) {
    return type == NpcType::Func_Restore || type == NpcType::Func_Transmit || type == NpcType::Block_Arena ||
           type == NpcType::Block_Npc;
}

// Without arena data the best score counts as 0, which fails any positive requirement.
int32_t ArenaBest() {
    const ArenaInfo* arena = GameManager::Instance()->arenaInfo.get();
    return arena ? arena->score_max : 0;
}

} // namespace

void UI_Dialog::Awake() {
    m_TextName = engine::FindComponent<engine::Text>(*this, "TextName");
    m_TextContent = engine::FindComponent<engine::Text>(*this, "TextContent");
    m_TranButton = engine::FindNode(*this, "NodeButton");
    engine::BindClick(*this, "BtnNext", [this] { ClickNext(); });
}

void UI_Dialog::OnEnable() {
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_Dialog::Hide);
}

void UI_Dialog::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_Dialog::Hide);
}

void UI_Dialog::InitNpcTalk(const NpcInfoJsonItem& jsonNpc, std::function<void()> endAction,
                            NpcController* npc) {
    json_npc = &jsonNpc;
    action = std::move(endAction);
    // Held as a node reference and not a plain pointer, because Hide has to test it after an
    // unknown time.
    npcCtrl = npc ? npc->GetNode()->Ref() : engine::NodeRef();
    listDialogInfo.clear();
    curDialogInfoIndex = -1;
    switch (static_cast<NpcType>(jsonNpc.type)) {
    case NpcType::Func_Restore:
    case NpcType::Block_Npc:
        AddListDialog();
        break;
    case NpcType::Func_Transmit:
        // If the transmit point is already bound to this NPC, the offer is skipped and the finish
        // pages come at once.
        if (GameManager::Instance()->roleInfo->id_transmit == jsonNpc.type_num)
            AddListFinishDialog();
        else
            AddListDialog();
        break;
    case NpcType::Block_Arena:
        AddListDialog();
        // The finish pages follow the normal ones when the score is enough: with 1200 required, a
        // best of 1200 adds them and 1199 does not.
        if (ArenaBest() >= jsonNpc.type_num)
            AddListFinishDialog();
        break;
    }
    // A type without a case has no pages, so this closes the dialog at once and runs the end
    // action.
    NextDialog();
}

void UI_Dialog::AddListDialog() {
    const JsonModule& tables = *JsonModule::Instance();
    const auto type = static_cast<NpcType>(json_npc->type);
    // Ids are joined by underscores, so "12_15" gives two pages in that order. An id without a row
    // is skipped, and index counts the pages kept.
    for (int32_t id : Common::StringToListInt(json_npc->listDialogId, '_')) {
        const DialogInfoJsonItem* row = tables.GetDialogInfoJsonItemById(id);
        if (!row)
            continue;
        DialogInfo info;
        info.index = static_cast<int32_t>(listDialogInfo.size());
        info.strName = tables.GetLanguageStrById(row->idL_name);
        if (ContentShown(type)) {
            info.strContent = Common::Unescape(tables.GetLanguageStrById(row->idL_des));
            // Puts the required score into the text.
            if (type == NpcType::Block_Arena)
                info.strContent = Common::Format(info.strContent, {std::to_string(json_npc->type_num)});
        }
        info.listIdButton = Common::StringToListInt(row->str_button, '_');
        listDialogInfo.push_back(std::move(info));
    }
}

// Appends to the list without clearing it, which lets the arena case put these pages after the
// normal ones. They carry no buttons.
void UI_Dialog::AddListFinishDialog() {
    const JsonModule& tables = *JsonModule::Instance();
    for (int32_t id : Common::StringToListInt(json_npc->listFinishDialogId, '_')) {
        const DialogInfoJsonItem* row = tables.GetDialogInfoJsonItemById(id);
        if (!row)
            continue;
        DialogInfo info;
        info.index = static_cast<int32_t>(listDialogInfo.size());
        info.strName = tables.GetLanguageStrById(row->idL_name);
        info.strContent = Common::Unescape(tables.GetLanguageStrById(row->idL_des));
        listDialogInfo.push_back(std::move(info));
    }
}

void UI_Dialog::NextDialog() {
    // The index starts at -1, so the first call shows page 0.
    ++curDialogInfoIndex;
    if (curDialogInfoIndex < static_cast<int>(listDialogInfo.size())) {
        ShowPage(listDialogInfo[static_cast<size_t>(curDialogInfoIndex)]);
        return;
    }
    // Moved out before Hide, so the dialog is already closed when the action runs, and an action
    // that starts a new talk does not overwrite itself.
    std::function<void()> endAction = std::move(action);
    Hide();
    if (endAction)
        endAction();
}

void UI_Dialog::ShowPage(const DialogInfo& info) {
    if (m_TextName)
        m_TextName->SetText(info.strName);
    if (m_TextContent)
        m_TextContent->SetText(info.strContent);
    UpdateListButton(info);
}

void UI_Dialog::ClickNext() {
    NextDialog();
}

void UI_Dialog::UpdateListButton(const DialogInfo& info) {
    if (!m_TranButton)
        return;
    m_TranButton->SetActive(!info.listIdButton.empty());
    // Buttons are reused from page to page: going from 3 to 1 returns the last two to the pool.
    while (listItemButton.size() > info.listIdButton.size()) {
        listItemButton.back()->Hide();
        listItemButton.pop_back();
    }
    PoolManager* pool = PoolManager::Instance();
    while (listItemButton.size() < info.listIdButton.size()) {
        auto* item = pool->GetPoolObj<Item_Button>("Item_Button", PoolType::GameUI, m_TranButton);
        // Stops when the pool has no button to give; the loop below goes by the buttons at hand.
        if (!item)
            break;
        listItemButton.push_back(item);
    }
    for (size_t i = 0; i < listItemButton.size(); ++i)
        listItemButton[i]->Init(this, info.listIdButton[i]);
}

void UI_Dialog::InitFinishDialog() {
    listDialogInfo.clear();
    curDialogInfoIndex = -1;
    // Dropped, so the caller's end action does not run after a button's service. Without finish
    // pages, NextDialog closes the dialog right away.
    action = nullptr;
    AddListFinishDialog();
    NextDialog();
}

// Also reached from the close button and the CloseAllUI event, and then the end action is not run.
void UI_Dialog::Hide() {
    // The NPC may be gone by now, so the reference and its components are tested before it is told
    // to stop looking at the avatar.
    if (auto* npc = npcCtrl ? npcCtrl->GetComponent<NpcController>() : nullptr; npc && npc->npcCtrl)
        npc->npcCtrl->LookAtRole(false);
    npcCtrl = {};
    // The buttons go back to the pool before the dialog does, and the list is cleared so that the
    // next talk does not reuse them.
    for (Item_Button* item : listItemButton)
        item->Hide();
    listItemButton.clear();
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}

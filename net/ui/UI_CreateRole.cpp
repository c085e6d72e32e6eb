/*
 * Lets a new player choose a monster and a name and sends both after a confirmation. Init, which
 * needs the widgets found by Awake, turns three ids into table rows in listJson, labels the
 * buttons and chooses the first; ChooseMonster keeps the index, marks, texts and 3D preview in
 * step. ClickConfirm checks the name and takes the monster at curChooseIndex. CreateRole_OK and
 * CloseAllUI both close the screen, and disabling it clears the preview.
 */
#include "net/ui/UI_CreateRole.h"

#include "app/Camera3DObjectController.h"
#include "app/EventCenter.h"
#include "app/PoolManager.h"
#include "app/TipsModule.h"
#include "base/Log.h"
#include "base/Utf8.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "net/session/ClientInfoModule.h"
#include "state/Common.h"
#include "state/InputRules.h"
#include "state/MonsterInfo.h"
#include "state/NameRules.h"

#include <algorithm>

namespace {

// These feed only the sample monster built in ChooseMonster; the request to create the role
// carries just the name and the monster id.
constexpr int32_t PreviewLevel = 5;
constexpr int32_t PreviewStar = 4;
constexpr int32_t PreviewEffortFactor = 1;
constexpr int32_t ConfirmTextId = 80103;
constexpr const char* BlankNameText = "玩家名称不能只有空格";
constexpr const char* EdgeSpaceNameText = "玩家名称首尾不能有空格";
constexpr const char* RefusedNameText = "玩家名称含有不能使用的字符";

// Besides the plain space and the tab this counts U+3000, the full-width space of Chinese text.
// Other Unicode spaces do not count.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

// An empty text counts as blank too, since all_of is true for an empty range; RefusalOf relies on
// that.
bool IsBlank(const std::string& text) {
    const std::u32string characters = Utf8::DecodeLenient(text);
    return std::all_of(characters.begin(), characters.end(), IsSpace);
}

// Why the server would refuse the name (its rules are InputRules), or none when it would take it.
const char* RefusalOf(const std::string& name) {
    if (IsBlank(name))
        return BlankNameText;
    if (InputRules::IsValidRoleName(name))
        return nullptr;
    // The blank check has ruled out an empty sequence, so front and back exist. A refused name
    // such as " Anna" gets the edge-space text, one refused for another reason the general text.
    const std::u32string characters = Utf8::DecodeLenient(name);
    return IsSpace(characters.front()) || IsSpace(characters.back()) ? EdgeSpaceNameText : RefusedNameText;
}

std::string ButtonPath(size_t index) {
    return "BtnMonster" + std::to_string(index);
}

} // namespace

// Defined here, where MonsterInfo is a complete type, as the owning pointer m_PreviewMonster needs
// in order to delete it.
UI_CreateRole::UI_CreateRole() = default;
UI_CreateRole::~UI_CreateRole() = default;

void UI_CreateRole::Awake() {
    m_InputName = engine::FindComponent<engine::InputField>(*this, "InputName");
    m_TextMonsterName = engine::FindComponent<engine::Text>(*this, "TextMonsterName");
    m_TextNature = engine::FindComponent<engine::Text>(*this, "TextNature");
    for (size_t i = 0; i < m_Buttons.size(); ++i) {
        // The index is captured by value, so each button keeps its own: BtnMonster0 chooses entry
        // 0.
        m_Buttons[i] =
            engine::BindClick(*this, ButtonPath(i), [this, i] { ChooseMonster(static_cast<int>(i)); });
    }
    if (m_InputName) {
        m_InputName->onValueChanged.AddListener([this](const std::string& text) { OnNameChanged(text); });
        m_InputName->onSubmit.AddListener([this](const std::string&) { ClickConfirm(); });
    }
    engine::BindClick(*this, "BtnConfirm", [this] { ClickConfirm(); });
    if (auto* preview = engine::FindComponent<engine::Image>(*this, "ImgPreview"))
        preview->SetTexture(Camera3DObjectController::kTextureName);
}

void UI_CreateRole::OnEnable() {
    EventCenter::AddListener(EventListenerType::CreateRole_OK, this, &UI_CreateRole::OnCloseEvent);
    EventCenter::AddListener(EventListenerType::CloseAllUI, this, &UI_CreateRole::OnCloseEvent);
}

void UI_CreateRole::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::CreateRole_OK, this, &UI_CreateRole::OnCloseEvent);
    EventCenter::RemoveListener(EventListenerType::CloseAllUI, this, &UI_CreateRole::OnCloseEvent);
    // Done on disabling, so every way of closing the screen gives the preview model back.
    if (Camera3DObjectController* preview = Camera3DObjectController::Instance())
        preview->Clear();
}

void UI_CreateRole::Init(int32_t id_monster1, int32_t id_monster2, int32_t id_monster3) {
    const JsonModule& tables = *JsonModule::Instance();
    listJson.clear();
    bool complete = true;
    for (int32_t id : {id_monster1, id_monster2, id_monster3}) {
        const MonsterInfoJsonItem* row = tables.GetMonsterInfoJsonItemById(id);
        // A missing row is left out and not kept as null, so later rows move up: if the second of
        // three ids is unknown, the third monster stands on button 1 and button 2 is hidden.
        complete = complete && row;
        if (row)
            listJson.push_back(row);
    }
    if (!complete)
        Log::Error("创建角色json为空， 请检查");
    for (size_t i = 0; i < m_Buttons.size(); ++i) {
        engine::Node* button = m_Buttons[i]->GetNode();
        // Set both ways, because an earlier Init may have hidden a button that is needed now.
        button->SetActive(i < listJson.size());
        if (i >= listJson.size())
            continue;
        if (auto* label = engine::FindComponent<engine::Text>(button, "Text"))
            label->SetText(tables.GetLanguageStrById(listJson[i]->idL_name));
    }
    ChooseMonster(0);
}

void UI_CreateRole::ChooseMonster(int index) {
    // The bound is the number of rows found, not of buttons, so the call from Init does nothing
    // when listJson is empty.
    if (index < 0 || index >= static_cast<int>(listJson.size()))
        return;
    curChooseIndex = index;
    for (size_t i = 0; i < m_Buttons.size(); ++i) {
        if (engine::Node* mark = engine::FindNode(m_Buttons[i]->GetNode(), "ImgChoose"))
            mark->SetActive(static_cast<int>(i) == index);
    }
    const MonsterInfoJsonItem& row = *listJson[index];
    m_TextMonsterName->SetText(JsonModule::Instance()->GetLanguageStrById(row.idL_name));
    // A fresh sample for each choice; the assignment frees the one before. It is built without
    // sending anything, to supply the nature text.
    m_PreviewMonster = std::make_unique<MonsterInfo>();
    m_PreviewMonster->Init(nullptr, -1, row.id, PreviewLevel, PreviewStar, MonsterRandomAttrType::CreateRole,
                           PreviewEffortFactor);
    m_TextNature->SetText(m_PreviewMonster->NatureToShowString());
    if (Camera3DObjectController* preview = Camera3DObjectController::Instance())
        preview->Init(row.id);
}

void UI_CreateRole::ClickConfirm() {
    // A copy, because the name is replaced by its normalised form below and then handed to the
    // confirmation.
    std::string name = m_InputName->GetText();
    if (name.empty()) {
        TipsModule::Instance()->AddTips("请输入玩家名称");
        return;
    }
    // The server would refuse the name; say why before sending.
    if (const char* refusal = RefusalOf(name)) {
        TipsModule::Instance()->AddTips(refusal);
        return;
    }
    if (listJson.empty())
        return;
    // Sent as the server keeps it: composed (NFC).
    name = InputRules::NormalizedRoleName(name).value_or(name);
    // Read now and captured by value with the name: the choice may change, or the screen return to
    // its pool, before the player confirms.
    int32_t id_monster = listJson[curChooseIndex]->id;
    PoolManager::Instance()->ShowUIConfirm(
        JsonModule::Instance()->GetLanguageStrById(ConfirmTextId),
        [name, id_monster] { ClientInfoModule::Instance().CreateRole_C2S(name, id_monster); });
}

void UI_CreateRole::OnNameChanged(const std::string& text) {
    // The limited text is written back without notice, or this handler would be called again by
    // its own change.
    std::string limited = Common::CheckInput(text, NameRules::kMaxRoleNameWidth);
    if (limited != text)
        m_InputName->SetTextWithoutNotify(limited);
}

void UI_CreateRole::OnCloseEvent() {
    Hide();
}

void UI_CreateRole::Hide() {
    PoolManager::Instance()->putPoolObj(GetNode(), PoolType::GameUI);
}

/*
 * Finds widgets below the node named Canvas and drives them with test clicks and key events.
 * Lookups go through Shown, which yields active nodes alone, while Click hands its path to the
 * test driver; Replace needs both. Listeners that live as long as the object store the account
 * events in fields, and the Take methods empty those fields again. NewTips compares the tips on
 * show with the set kept from its previous call, so a tip that comes and goes between two calls is
 * missed.
 */
#include "app/startup/AutoplayScreens.h"

#include "app/EventCenter.h"
#include "app/startup/ClientScenes.h"
#include "engine/core/FrameLoop.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"

namespace {

// Bounds the delete loop in Replace, so a field that never becomes empty cannot hang the frame.
constexpr int kMaxDeletes = 256;

std::string TextsBelow(const engine::Node& node) {
    std::string joined;
    for (const engine::Text* text : node.GetComponentsInChildren<engine::Text>())
        joined += text->GetText();
    return joined;
}

} // namespace

AutoplayScreens::AutoplayScreens() {
    // The callbacks capture this, so the destructor has to remove all three. A second login event
    // before TakeLoginOK overwrites the first state.
    EventCenter::AddListener<int>(EventListenerType::Login_OK, this,
                                  [this](const int& state) { m_LoginOK = state; });
    EventCenter::AddListener<>(EventListenerType::Register_OK, this, [this] { m_RegisterOK = true; });
    EventCenter::AddListener<>(EventListenerType::CreateRole_OK, this, [this] { m_CreateRoleOK = true; });
}

AutoplayScreens::~AutoplayScreens() {
    EventCenter::RemoveListener<int>(EventListenerType::Login_OK, this);
    EventCenter::RemoveListener<>(EventListenerType::Register_OK, this);
    EventCenter::RemoveListener<>(EventListenerType::CreateRole_OK, this);
}

engine::Node* AutoplayScreens::Canvas() const {
    engine::FrameLoop* loop = engine::FrameLoop::CurrentOrNull();
    // Looked up anew on each call, so no canvas pointer is kept across a scene change.
    return loop ? loop->Scenes().Find("Canvas") : nullptr;
}

engine::Node* AutoplayScreens::Shown(std::string_view path) const {
    engine::Node* canvas = Canvas();
    engine::Node* node = canvas ? canvas->Find(path) : nullptr;
    return node && node->IsActiveInHierarchy() ? node : nullptr;
}

bool AutoplayScreens::Click(std::string_view path) const {
    engine::Node* canvas = Canvas();
    return canvas && engine::test::Click(*canvas, path);
}

std::string AutoplayScreens::Label(std::string_view path) const {
    return LabelOf(Shown(path));
}

std::string AutoplayScreens::LabelOf(const engine::Node* node) {
    const auto* label = node ? node->GetComponent<engine::Text>() : nullptr;
    return label ? label->GetText() : "?";
}

bool AutoplayScreens::Replace(std::string_view path, std::string_view text) const {
    engine::Node* field = Shown(path);
    if (!field || !Click(path))
        return false;
    engine::EventSystem& events = engine::EventSystem::Current();
    engine::InputField* focused = events.Focused();
    // Keys go to the focused field, so typing without this check could change another one.
    if (!focused || focused->GetNode() != field)
        return false;
    // The click put the caret under the pointer; the end is where a player deletes from.
    events.PressKey(engine::Key::End);
    for (int i = 0; i < kMaxDeletes && !focused->GetText().empty(); ++i)
        events.PressBackspace();
    events.TypeText(text);
    events.Submit();
    // Reads the text back: false when old text is left over or the field altered what was typed.
    return focused->GetText() == text;
}

bool AutoplayScreens::InGameScene() const {
    engine::FrameLoop* loop = engine::FrameLoop::CurrentOrNull();
    engine::Scene* active = loop ? loop->Scenes().ActiveScene() : nullptr;
    return active && active->Name() == ClientScenes::kGameScene;
}

std::vector<std::string> AutoplayScreens::NewTips() {
    std::vector<std::string> fresh;
    std::set<std::pair<const engine::Node*, std::string>> onShow;
    if (engine::Node* canvas = Canvas())
        for (const auto& child : canvas->Children()) {
            if (child->Name() != "Item_Tips" || !child->IsActiveInHierarchy())
                continue;
            auto entry = std::make_pair<const engine::Node*, std::string>(child.get(), TextsBelow(*child));
            // Node and text together form the key: a tip that stays is reported once, but the same
            // node with a new text counts as new.
            if (!m_TipsOnShow.contains(entry))
                fresh.push_back(entry.second);
            onShow.insert(std::move(entry));
        }
    // Replaced, not merged, so a tip that goes away and later returns is reported again.
    m_TipsOnShow = std::move(onShow);
    return fresh;
}

std::optional<std::string> AutoplayScreens::TipBox() const {
    engine::Node* box = Shown("Item_ClickTips");
    engine::Node* label = box ? box->Find("TextTips") : nullptr;
    if (!box) {
        // The lost-connection box is looked for only when no click tip is shown.
        box = Shown("UI_ConnectLost");
        label = box ? box->Find("TextContent") : nullptr;
    }
    if (!box)
        return std::nullopt;
    // Without the named label, the texts below the whole box are joined instead.
    return TextsBelow(label ? *label : *box);
}

std::optional<int> AutoplayScreens::TakeLoginOK() {
    return std::exchange(m_LoginOK, std::nullopt);
}

bool AutoplayScreens::TakeRegisterOK() {
    return std::exchange(m_RegisterOK, false);
}

bool AutoplayScreens::TakeCreateRoleOK() {
    return std::exchange(m_CreateRoleOK, false);
}

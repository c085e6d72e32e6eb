/*
 * Collects log lines and shows them in a draggable window. The receiver queues lines under
 * m_PendingMutex from whatever thread logs; Update moves them into m_Logs, reads the toggle key
 * and the shake, and rebuilds the shown lines when m_ListDirty is set. OnEnable and OnDisable
 * start and stop the receiving, and Awake looks up the prefab nodes the other methods use.
 */
#include "app/WindowLog.h"

#include "app/PoolManager.h"
#include "app/PreferenceModule.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/prefab/AssetPackage.h"
#include "engine/prefab/Prefab.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace {

constexpr float kLineHeight = 22;

} // namespace

engine::Color WindowLog::ColorOf(LogType type) {
    switch (type) {
    case LogType::Error:
    case LogType::Exception:
        return {1, 0, 0, 1};
    case LogType::Warning:
        return {1, 0.92f, 0.016f, 1};
    case LogType::Assert:
    case LogType::Log:
        break;
    }
    return engine::Color::White();
}

// A missing pool, an unreadable package and a failed instantiation each pass a null on, so all of
// them return nullptr.
WindowLog* WindowLog::Attach(engine::Node& parent) {
    PoolManager* pool = PoolManager::Instance();
    std::unique_ptr<engine::AssetPackage> package = pool ? pool->GetAB(kPackagePath) : nullptr;
    std::unique_ptr<engine::Node> console =
        package ? engine::Prefab::Instantiate(*package, "WindowLog") : nullptr;
    if (!console) {
        return nullptr;
    }
    return parent.AddChild(std::move(console))->GetComponent<WindowLog>();
}

void WindowLog::Awake() {
    // Fills the screen but for the margin: a screen width of 1280 gives x 20 and width 1240.
    windowRect = {margin, margin, static_cast<float>(engine::Screen::Width()) - 2 * margin,
                  static_cast<float>(engine::Screen::Height()) - 2 * margin};
    m_Window = engine::FindNode(*this, "Window");
    m_FrameRate = engine::FindNode(*this, "TextFPS");
    if (PreferenceModule* preferences = PreferenceModule::Instance())
        showFrameRate = preferences->GetValue(kShowFrameRateKey) == "True";
    m_Content = engine::FindNode(*this, "Window/Scroll/Content");
    if (auto* title = engine::FindComponent<engine::Text>(*this, "Window/TitleBar")) {
        title->SetText(windowTitle);
    }
    if (auto* events = engine::FindComponent<engine::PointerEvents>(*this, "Window/TitleBar")) {
        // Screen y grows upwards, the window's y downwards from the top.
        events->onDrag.AddListener([this](const engine::PointerEventData& event) {
            windowRect.x += event.delta.x;
            windowRect.y -= event.delta.y;
            KeepOnScreen();
            Refresh();
        });
    }
    engine::BindClick(*this, "Window/BtnClear", [this] { Clear(); });
    m_Collapse = engine::FindComponent<engine::Toggle>(*this, "Window/ToggleCollapse");
    if (m_Collapse) {
        m_Collapse->onValueChanged.AddListener([this](bool on) {
            collapse = on;
            m_ListDirty = true;
        });
    }
    ShowWindow(visible);
}

WindowLog::~WindowLog() {
    StopReceiving();
}

void WindowLog::OnEnable() {
    if (m_Receiving) {
        return;
    }
    // The callback may run on any thread, so it touches only m_Pending, under the lock. The text
    // is copied, as a string_view owns nothing.
    m_Receiver = Log::AddReceiver([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(m_PendingMutex);
        m_Pending.push_back(
            {std::string(text), "", level == LogLevel::Error ? LogType::Error : LogType::Log});
    });
    m_Receiving = true;
}

void WindowLog::OnDisable() {
    StopReceiving();
}

// Does nothing on a second call, as when OnDisable ran before the destructor. The receiver
// captures this, so it must be removed before the object goes.
void WindowLog::StopReceiving() {
    if (!m_Receiving) {
        return;
    }
    Log::RemoveReceiver(m_Receiver);
    m_Receiving = false;
}

void WindowLog::Update() {
    // Runs while hidden too, so the queue is emptied and opening the console shows earlier lines.
    ReceivePending();
    if (engine::Input::GetKeyDown(toggleKey)) {
        visible = !visible;
    }
    engine::Vec3 acceleration = engine::Input::Acceleration();
    // Compares the squared length: a threshold of 3 is passed at a length above about 1.73. A
    // shake opens the console but never closes it.
    if (shakeToOpen && engine::Vec3::Dot(acceleration, acceleration) > shakeAcceleration) {
        visible = true;
    }
    // Comes before the dirty check, since opening the window sets m_ListDirty and the list is then
    // rebuilt in the same frame.
    ShowWindow(visible);
    if (!visible) {
        return;
    }
    if (m_ListDirty) {
        RebuildList();
    }
    if (m_Content) {
        scrollPosition = {m_Content->LocalPosition().x, m_Content->LocalPosition().y};
    }
}

void WindowLog::ReceivePending() {
    std::vector<Entry> arrived;
    {
        // The swap keeps the lock short; entries are handled after its release.
        std::lock_guard lock(m_PendingMutex);
        arrived.swap(m_Pending);
    }
    for (Entry& entry : arrived) {
        HandleLog(std::move(entry.message), std::move(entry.stackTrace), entry.type);
    }
}

void WindowLog::HandleLog(std::string message, std::string stackTrace, LogType type) {
    m_Logs.push_back({std::move(message), std::move(stackTrace), type});
    if (restrictLogCount && maxLogs >= 0 && m_Logs.size() > static_cast<size_t>(maxLogs)) {
        // Drops the oldest: with maxLogs 1000 and 1003 entries the first 3 go. Zero empties the
        // list; a negative limit is ignored.
        m_Logs.erase(m_Logs.begin(), m_Logs.end() - maxLogs);
    }
    m_ListDirty = true;
}

// The pointers lead into m_Logs, so use them before entries are added or cleared.
std::vector<const WindowLog::Entry*> WindowLog::VisibleEntries() const {
    std::vector<const Entry*> shown;
    for (size_t i = 0; i < m_Logs.size(); ++i) {
        // Compares with the entry just before, so only runs are folded: A, A, B, A shows as A, B,
        // A.
        if (collapse && i > 0 && m_Logs[i].message == m_Logs[i - 1].message) {
            continue;
        }
        shown.push_back(&m_Logs[i]);
    }
    return shown;
}

void WindowLog::Clear() {
    m_Logs.clear();
    m_ListDirty = true;
}

void WindowLog::ShowWindow(bool show) {
    if (m_FrameRate && m_FrameRate->IsActiveSelf() != (show || showFrameRate)) {
        m_FrameRate->SetActive(show || showFrameRate);
    }
    if (!m_Window) {
        return;
    }
    if (m_Window->IsActiveSelf() != show) {
        m_Window->SetActive(show);
        m_ListDirty = true;
    }
    if (show) {
        Refresh();
    }
}

void WindowLog::KeepOnScreen() {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // std::clamp needs a low bound no greater than the high one, so max gives 0 when the window is
    // wider than the screen. Screen 1280 and window 1240 let x run from 0 to 40.
    windowRect.x = std::clamp(windowRect.x, 0.0f, std::max(0.0f, width - windowRect.width));
    windowRect.y = std::clamp(windowRect.y, 0.0f, std::max(0.0f, height - windowRect.height));
}

void WindowLog::Refresh() {
    auto* rect = m_Window ? m_Window->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        return;
    }
    // Anchors and pivot at the top left make the position an offset from that corner; 20 down
    // becomes -20.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetAnchoredPosition({windowRect.x, -windowRect.y});
    rect->SetSizeDelta({windowRect.width, windowRect.height});
}

void WindowLog::RebuildList() {
    m_ListDirty = false;
    if (!m_Content) {
        return;
    }
    std::vector<const Entry*> shown = VisibleEntries();
    // Lines are kept and reused; the ones beyond the list wait hidden.
    for (size_t i = shown.size(); i < m_Content->ChildCount(); ++i) {
        m_Content->Child(i)->SetActive(false);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        engine::Node* line = m_Content->Child(i);
        if (!line) {
            line = m_Content->CreateChild("Line");
            auto* rect = line->AddComponent<engine::RectTransform>();
            rect->SetSizeDelta({windowRect.width - 2 * margin, kLineHeight});
            auto* text = line->AddComponent<engine::Text>();
            text->SetFontSize(18);
            text->SetAlignment(engine::TextAnchor::MiddleLeft);
            text->SetRichText(false);
        }
        line->SetActive(true);
        // Set for old and new lines alike, since a reused line still carries another entry's text
        // and colour.
        auto* text = line->GetComponent<engine::Text>();
        text->SetText(shown[i]->message);
        text->SetColor(ColorOf(shown[i]->type));
    }
}

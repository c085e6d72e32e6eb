#pragma once

#include "base/Log.h"
#include "engine/core/Component.h"
#include "engine/input/Key.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
class Toggle;
} // namespace engine

enum class LogType { Error, Assert, Warning, Log, Exception };

// The on-screen console "Console": every developer log line while enabled, toggled by the back-quote
// key or a shake. Lines may arrive from any thread; they are shown from the main thread.
// Prefab: "WindowLog" with "Window" ("TitleBar", "Scroll/Content", "BtnClear", "ToggleCollapse").
class WindowLog : public engine::Component {
public:
    struct Entry {
        std::string message;
        std::string stackTrace;
        LogType type;
    };

    static constexpr const char* windowTitle = "Console";
    static constexpr int windowId = 123456;
    static constexpr float margin = 20;
    static constexpr const char* clearLabel = "Clear";
    static constexpr const char* clearHint = "Clear the contents of the console.";
    static constexpr const char* collapseLabel = "Collapse";
    static constexpr const char* collapseHint = "Hide repeated messages.";
    static engine::Color ColorOf(LogType type);
    static constexpr const char* kPackagePath = "templates/ui/console/windowlog.bundle3d";

    // Opens the console from its package under the parent (the application root, so it outlives
    // scene changes); none, with the pool's error logged, when the package cannot be read.
    static WindowLog* Attach(engine::Node& parent);

    engine::Key toggleKey = engine::Key::BackQuote;
    bool shakeToOpen = true;
    float shakeAcceleration = 3;
    bool restrictLogCount = false;
    int maxLogs = 1000;
    engine::Vec2 scrollPosition;
    bool visible = false;
    bool collapse = false;
    engine::Rect titleBarRect{0, 0, 1000, 40};
    engine::Rect windowRect;
    // The frame counter ("TextFPS") shows with the console, or always when this is set (the
    // preference "isShowFps" set to "True").
    bool showFrameRate = false;
    static constexpr const char* kShowFrameRateKey = "isShowFps";

    ~WindowLog() override;

    void HandleLog(std::string message, std::string stackTrace, LogType type);
    const std::vector<Entry>& logs() const { return m_Logs; }
    // The messages the list shows, in order, with repeats hidden while collapsed.
    std::vector<const Entry*> VisibleEntries() const;
    void Clear();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StopReceiving();
    void ReceivePending();
    void Refresh();
    void RebuildList();
    void ShowWindow(bool show);
    // Keeps the whole window on screen, so its buttons can always be reached.
    void KeepOnScreen();

    std::vector<Entry> m_Logs;
    std::mutex m_PendingMutex;
    std::vector<Entry> m_Pending;
    Log::ReceiverId m_Receiver = 0;
    bool m_Receiving = false;
    bool m_ListDirty = false;
    engine::Node* m_Window = nullptr;
    engine::Node* m_FrameRate = nullptr;
    engine::Node* m_Content = nullptr;
    engine::Toggle* m_Collapse = nullptr;
};

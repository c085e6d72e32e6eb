#pragma once

#include "app/startup/StartupSettings.h"
#include "engine/headless/HeadlessApplication.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

// One headless client as the program builds it: the start scene with the root object, the
// canvas and the start-up flow, talking to a server on loopback over a real socket. Game time
// moves only when a test advances it; replies from the server are waited for with frames of no
// game time, bounded by the wall clock.
class SessionHarness {
public:
    // A power of two, so whole seconds are whole numbers of frames.
    static constexpr float FrameSeconds = 0.125f;

    // The preferences live in the folder, so a second harness on it starts with what the first stored.
    SessionHarness(uint16_t serverPort, const std::filesystem::path& preferencesFolder);
    ~SessionHarness();
    SessionHarness(const SessionHarness&) = delete;
    SessionHarness& operator=(const SessionHarness&) = delete;

    // Loads the start scene; its root attaches the services and connects.
    void Start();

    // Frames with no game time until the condition holds; false after the bound.
    bool WaitFor(const std::function<bool()>& condition);
    // Game time in frames of FrameSeconds, pumping the socket as the program would.
    void Advance(float seconds);
    // The same against a live server: game time runs far faster than the wall clock, so after
    // each frame an unanswered heartbeat waits for its answer, as it would come in real time.
    void AdvanceAnswered(float seconds);

    // Called after every frame from now on; an empty function stops it.
    void SetFrameObserver(std::function<void()> observer) { m_FrameObserver = std::move(observer); }
    // One frame of FrameSeconds.
    void Frame();
    std::string ActiveSceneName() const;

    engine::Node& Canvas() const;
    // Takes the screen from the pool as a game screen would open it.
    engine::Node* ShowScreen(const std::string& name);
    // The shown screen of that name under the canvas, or none.
    engine::Node* Shown(const std::string& name) const;

    bool Click(const std::string& path);
    bool Type(const std::string& path, const std::string& text);

    // Whether the tip is queued or on screen.
    bool TipAdded(const std::string& text) const;
    // The texts of the shown click-to-dismiss boxes, oldest first; the first of them, if any.
    std::vector<std::string> ClickTipsTexts() const;
    std::optional<std::string> ClickTipsText() const;
    // The text of the shown notice of a failed or lost connection ("UI_ConnectLost"), if any.
    std::optional<std::string> LostNoticeText() const;
    bool Exited() const { return m_Exited; }

private:
    void Step(float delta);

    StartupSettings m_Settings;
    std::unique_ptr<engine::HeadlessApplication> m_App;
    std::function<void()> m_FrameObserver;
    bool m_Exited = false;
};

/*
 * Runs the client application frame by frame and lets a test press, type and look at what is
 * shown. After Start, frames go through Step, either with game time (Advance, Frame) or with none
 * (WaitFor and the input calls). Screens are looked up under the one Canvas node, and hidden nodes
 * count as absent. Singletons, events, message and language state belong to the process, so the
 * destructor resets them for the next harness.
 */
#include "support/SessionHarness.h"

#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/Item_ClickTips.h"
#include "app/PoolManager.h"
#include "app/TipsModule.h"
#include "app/startup/ClientComponents.h"
#include "app/startup/ClientScenes.h"
#include "base/TSingleton.h"
#include "config/LanguageSetting.h"
#include "engine/core/Node.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"
#include "net/socket/NetMsg.h"
#include "net/ui/UI_ConnectLost.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Wall-clock limit for a single WaitFor, independent of game time.
constexpr std::chrono::seconds WaitBound{15};

// Visits a node before its children and stops at the first match. An inactive node ends the search
// for its whole subtree.
bool AnyActive(const engine::Node& node, const std::function<bool(const engine::Node&)>& test) {
    if (!node.IsActiveInHierarchy())
        return false;
    if (test(node))
        return true;
    for (const auto& child : node.Children())
        if (AnyActive(*child, test))
            return true;
    return false;
}

} // namespace

SessionHarness::SessionHarness(uint16_t serverPort, const std::filesystem::path& preferencesFolder) {
    // The notices are checked as the system writes them, whatever the machine's locale.
    LanguageSetting::SetLanguage(SystemLanguage::Chinese);
    m_Settings.dataDir = SB_DATA_DIR;
    m_Settings.serverHost = "127.0.0.1";
    m_Settings.serverPort = serverPort;
    m_Settings.preferencesFile = preferencesFolder / "preferences.json";
    m_Settings.protectionKeyFile = preferencesFolder / "protection.key";
    // Only records the request, so a client that exits does not end the test process.
    m_Settings.exitAction = [this] { m_Exited = true; };
}

SessionHarness::~SessionHarness() {
    // The application goes first, so its nodes are destroyed while the singletons and the event
    // centre are still there.
    m_App.reset();
    TSingletons::DisposeAll();
    NetMsg::Reset();
    EventCenter::Reset();
    LanguageSetting::Reset();
}

void SessionHarness::Start() {
    ClientComponents::RegisterAll();
    m_App = std::make_unique<engine::HeadlessApplication>(1280, 720);
    ClientScenes::Register(m_App->Scenes(), m_Settings);
    m_App->Scenes().LoadScene(ClientScenes::kStartScene);
    // The first frame passes no game time, so timers have not moved when the test takes over.
    m_App->RunFrames(1, 0);
}

// The socket's workers run on their own; a short pause between frames keeps the loop from
// spinning while the reply is on its way. Game time does not move.
bool SessionHarness::WaitFor(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + WaitBound;
    while (!condition()) {
        // The condition is tested before the deadline. One that already holds returns without
        // running a frame, and one that comes true in the last frame still counts.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Step(0);
        std::this_thread::yield();
    }
    return true;
}

void SessionHarness::Advance(float seconds) {
    // The half-frame margin rounds to the nearest number of frames. For 1 second the last start is
    // 0.875, since 0.875 + 0.0625 is below 1, which gives 8 frames. For 0.3 seconds it gives 2,
    // and for 0.0625 or less none.
    for (double elapsed = 0; elapsed + FrameSeconds * 0.5 < seconds; elapsed += FrameSeconds)
        Step(FrameSeconds);
}

void SessionHarness::AdvanceAnswered(float seconds) {
    for (double elapsed = 0; elapsed + FrameSeconds * 0.5 < seconds; elapsed += FrameSeconds) {
        Step(FrameSeconds);
        // The frames inside this wait carry no game time, so waiting does not bring the next
        // heartbeat closer. The result is ignored, and after a timeout the loop simply goes on.
        if (GameManager::Instance()->num_heartBeat > 0)
            WaitFor([] { return GameManager::Instance()->num_heartBeat == 0; });
    }
}

void SessionHarness::Step(float delta) {
    m_App->RunFrames(1, delta);
    // Runs after frames without game time too, so an observer may be called many times while the
    // game clock stands still.
    if (m_FrameObserver)
        m_FrameObserver();
}

void SessionHarness::Frame() {
    Step(FrameSeconds);
}

std::string SessionHarness::ActiveSceneName() const {
    const engine::Scene* scene = m_App->Scenes().ActiveScene();
    return scene ? scene->Name() : "";
}

engine::Node& SessionHarness::Canvas() const {
    // Needs a loaded scene that has a Canvas, so Start has to come first.
    return *m_App->Scenes().Find("Canvas");
}

engine::Node* SessionHarness::ShowScreen(const std::string& name) {
    engine::Node* screen = PoolManager::Instance()->GetPoolUI(name);
    // A frame without game time lets the screen react to being opened before the caller looks at
    // it.
    Step(0);
    return screen;
}

engine::Node* SessionHarness::Shown(const std::string& name) const {
    engine::Node* node = Canvas().FindChild(name);
    return node && node->IsActiveInHierarchy() ? node : nullptr;
}

bool SessionHarness::Click(const std::string& path) {
    // The result is taken before the frame and the frame runs either way, so true tells that the
    // press was accepted, not what it led to.
    bool clicked = engine::test::Click(Canvas(), path);
    Step(0);
    return clicked;
}

bool SessionHarness::Type(const std::string& path, const std::string& text) {
    bool typed = engine::test::Type(Canvas(), path, text);
    Step(0);
    return typed;
}

bool SessionHarness::TipAdded(const std::string& text) const {
    // A tip may still wait in the queue or already be on screen, so both places are searched. The
    // text has to match in full, and a tip that has left both is no longer found.
    const auto& queued = TipsModule::Instance()->listTipsString();
    if (std::find(queued.begin(), queued.end(), text) != queued.end())
        return true;
    return AnyActive(Canvas(), [&text](const engine::Node& node) {
        if (node.Name() != "Item_Tips")
            return false;
        const engine::Node* label = node.Find("ImgBg/TextTips");
        const auto* component = label ? label->GetComponent<engine::Text>() : nullptr;
        return component && component->GetText() == text;
    });
}

std::vector<std::string> SessionHarness::ClickTipsTexts() const {
    std::vector<std::string> texts;
    // The test returns false every time, which turns the search into a walk over all active nodes.
    // The texts therefore follow the order of the tree.
    AnyActive(Canvas(), [&texts](const engine::Node& node) {
        if (const auto* box = node.GetComponent<Item_ClickTips>())
            texts.push_back(box->Text());
        return false;
    });
    return texts;
}

std::optional<std::string> SessionHarness::LostNoticeText() const {
    engine::Node* notice = Shown("UI_ConnectLost");
    const auto* screen = notice ? notice->GetComponent<UI_ConnectLost>() : nullptr;
    return screen ? std::optional<std::string>(screen->Text()) : std::nullopt;
}

std::optional<std::string> SessionHarness::ClickTipsText() const {
    std::vector<std::string> texts = ClickTipsTexts();
    return texts.empty() ? std::nullopt : std::optional<std::string>(texts.front());
}

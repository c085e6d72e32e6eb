/*
 * Drives the walk through the world as a state machine: Tick looks at m_Step once per call, tries
 * that step's one action, and stays in the step until the action works. Enter is how a step hands
 * over to the next, so the printed lines follow the order of the steps. ClickNearRow picks the
 * target and leaves its name in m_NpcName, which the later messages and Describe read. The W key
 * is pressed in one step and released in the next, so those two have to stay together.
 */
#include "app/startup/ExploreGoal.h"

#include "config/JsonModule.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/TestDriver.h"
#include "world/GameController.h"
#include "world/NpcController.h"
#include "world/RoleController.h"
#include "world/WorldMath.h"
#include "world/ui/Item_Button.h"
#include "world/ui/Item_UIGame_Near.h"

#include <cmath>

namespace {

constexpr const char* kNearPageTab = "UI_Game/NodeMission/PageMenu/1";
constexpr const char* kNearRows = "UI_Game/NodeMission/ScrollViewNear/Viewport/Content";
constexpr double kWalkOffSeconds = 1.5;
constexpr int32_t kTransmitButton = 3;

// Returns the controller only when the role controller exists and the game state is Game, and null
// otherwise. Callers use it both as access and as the test that the avatar can be read.
GameController* World() {
    GameController* world = GameController::Instance();
    return world && world->roleCtrl() && world->curGameState == GameState::Game ? world : nullptr;
}

// Falls back to the origin when there is no world. A caller that compares positions has to test
// World() first, or the origin would pass for a real place.
Vec3 AvatarPosition() {
    return World() ? World()->role()->WorldPosition() : Vec3{};
}

// Built by appending: GCC 12 at -O3 warns falsely on a literal added to a temporary string.
std::string Place(Vec3 p) {
    // Only x and z are shown, rounded to whole numbers: (12.6, 3, -4.4) becomes "(13, -4)".
    std::string text = "(";
    text.append(std::to_string(std::lround(p.x)))
        .append(", ")
        .append(std::to_string(std::lround(p.z)))
        .append(")");
    return text;
}

std::string NameOf(const NpcController& npc) {
    return npc.json ? JsonModule::Instance()->GetLanguageStrById(npc.json->idL_name) : "?";
}

} // namespace

// Stamps the start time along with the step. WalkOff measures its duration from this stamp, so
// setting m_Step directly would leave it counting from an earlier step.
void ExploreGoal::Enter(Context& context, Step step, const std::string& line) {
    m_Step = step;
    m_StepStarted = context.elapsed;
    context.print(line);
}

bool ExploreGoal::ClickNearRow(Context& context, bool transmit) {
    engine::Node* rows = context.screens.Shown(kNearRows);
    if (!rows)
        return false;
    for (const auto& row : rows->Children()) {
        // Hidden rows and rows with no NPC data behind them are passed over, which also makes the
        // json access below valid.
        auto* item = row->IsActiveSelf() ? row->GetComponent<Item_UIGame_Near>() : nullptr;
        if (!item || !item->ctrl || !item->ctrl->json)
            continue;
        const bool isTransmit = item->ctrl->json->type == static_cast<int32_t>(NpcType::Func_Transmit);
        if (isTransmit != transmit)
            continue;
        // The first matching row decides the result. Its name is stored before the click, so a
        // failed click returns false with m_NpcName already changed, and the next tick searches
        // again.
        m_NpcName = NameOf(*item->ctrl);
        return engine::test::ClickAt(engine::test::CenterOf(*row)) != nullptr;
    }
    return false;
}

// The call that clicks returns false whatever the click did; the dialog counts as over only when a
// later call finds it gone. Calling it with no dialog open returns true at once.
bool ExploreGoal::PassDialog(Context& context) {
    if (!context.screens.Shown("UI_Dialog"))
        return true;
    context.screens.Click("UI_Dialog/BtnNext");
    return false;
}

void ExploreGoal::Tick(Context& context) {
    switch (m_Step) {
    case Step::WaitWorld:
        if (World() && context.screens.Shown("UI_Game"))
            Enter(context, Step::OpenNearPage,
                  "explore: standing in the world at " + Place(AvatarPosition()));
        return;
    case Step::OpenNearPage:
        if (context.screens.Click(kNearPageTab))
            Enter(context, Step::PickNpc, "explore: opened the near list");
        return;
    case Step::PickNpc:
        if (ClickNearRow(context, false))
            Enter(context, Step::WaitDialog, "explore: walking to " + m_NpcName + " by the near list");
        return;
    case Step::WaitDialog:
        if (context.screens.Shown("UI_Dialog"))
            Enter(context, Step::TalkThrough, "explore: talking to " + m_NpcName);
        return;
    case Step::TalkThrough:
        if (PassDialog(context))
            Enter(context, Step::PickTransmit, "explore: the dialog with " + m_NpcName + " is over");
        return;
    case Step::PickTransmit:
        if (ClickNearRow(context, true))
            Enter(context, Step::WaitTransmitDialog,
                  "explore: walking to the transmit point of " + m_NpcName);
        return;
    case Step::WaitTransmitDialog:
        if (engine::Node* dialog = context.screens.Shown("UI_Dialog")) {
            // This text stands unless a button of the transmit type is found and clicked below.
            // The step moves on either way, because a point without that button still leaves a
            // dialog to page through.
            std::string line = "explore: the transmit point is already bound";
            if (engine::Node* buttons = dialog->FindChild("NodeButton"))
                for (const auto& child : buttons->Children()) {
                    auto* button =
                        child->IsActiveInHierarchy() ? child->GetComponent<Item_Button>() : nullptr;
                    if (button && button->json && button->json->type == kTransmitButton &&
                        engine::test::ClickAt(engine::test::CenterOf(*child))) {
                        line = "explore: bound the transmit point of " + m_NpcName;
                        break;
                    }
                }
            Enter(context, Step::UseTransmit, line);
        }
        return;
    case Step::UseTransmit:
        if (PassDialog(context)) {
            // The key stays down across ticks until WalkOff releases it, so the avatar keeps
            // walking for at least kWalkOffSeconds.
            engine::Input::PressKey(engine::Key::W);
            Enter(context, Step::WalkOff, "explore: walking off with the W key");
        }
        return;
    case Step::WalkOff:
        if (context.elapsed - m_StepStarted >= kWalkOffSeconds) {
            engine::Input::ReleaseKey(engine::Key::W);
            Enter(context, Step::AskBackBorn, "explore: stopped at " + Place(AvatarPosition()));
        }
        return;
    case Step::AskBackBorn:
        if (context.screens.Click("UI_Game/NodeButtons/BtnBackBorn"))
            Enter(context, Step::Confirm, "explore: asked to return to the birth point");
        return;
    case Step::Confirm:
        // Taken again on each tick spent in this step, so the value kept is the position at the
        // moment the confirmation is clicked.
        m_BeforeReturn = AvatarPosition();
        if (context.screens.Click("UI_Confirm/BtnSure"))
            Enter(context, Step::WaitBackBorn, "explore: confirmed the return");
        return;
    case Step::WaitBackBorn:
        // World() is tested first because AvatarPosition gives the origin without a world, which
        // could look like a jump. A move of exactly 1 does not count yet; it has to be more.
        if (World() && WorldMath::FlatDistance(AvatarPosition(), m_BeforeReturn) > 1)
            context.succeed("explore: back at the birth point " + Place(AvatarPosition()));
        return;
    }
}

std::string ExploreGoal::Describe() const {
    switch (m_Step) {
    case Step::WaitWorld:
        return "waiting for the world";
    case Step::OpenNearPage:
        return "opening the near list";
    case Step::PickNpc:
        return "looking for an NPC in the near list";
    case Step::WaitDialog:
        return "walking to " + m_NpcName;
    case Step::TalkThrough:
        return "talking to " + m_NpcName;
    case Step::PickTransmit:
        return "looking for a transmit point in the near list";
    case Step::WaitTransmitDialog:
        return "walking to the transmit point of " + m_NpcName;
    case Step::UseTransmit:
        return "using the transmit point";
    case Step::WalkOff:
        return "walking off";
    case Step::AskBackBorn:
    case Step::Confirm:
        return "asking to return to the birth point";
    case Step::WaitBackBorn:
        return "waiting to be put back at the birth point";
    }
    return "";
}

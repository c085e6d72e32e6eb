/*
 * Shows the avatar's data on the main screen and turns input into walking, camera moves and opened
 * screens. Awake finds the widgets and wires the callbacks; OnEnable subscribes to role and
 * mission events and fills the panels at once. Joystick and mask callbacks record what is held,
 * and Update reads those flags each frame to tell an orbit from a pinch, then polls mouse, keys
 * and gamepad. The side panel's lists reuse pooled rows, and a list is refilled just while its
 * page is open.
 */
#include "world/ui/GameUI.h"

#include "app/AudioModule.h"
#include "app/EventCenter.h"
#include "app/GameManager.h"
#include "app/PoolManager.h"
#include "config/JsonModule.h"
#include "engine/core/FindComponent.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/BindClick.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"
#include "features/MissionInfo.h"
#include "net/session/ClientArenaModule.h"
#include "state/GameMath.h"
#include "state/tiles/Item_TopMoney.h"
#include "state/tiles/PageMenu.h"
#include "state/tiles/PooledRows.h"
#include "world/GameController.h"
#include "world/MainCameraController.h"
#include "world/NpcModule.h"
#include "world/RoleController.h"
#include "world/WorldRay.h"
#include "world/ui/Item_UIGame_Mission.h"
#include "world/ui/Item_UIGame_Near.h"

#include <cmath>

namespace {

RoleController* Role() {
    GameController* game = GameController::Instance();
    return game ? game->roleCtrl() : nullptr;
}

// Gates the per-frame input and ground clicks: the game state must be Game and the avatar must
// exist.
bool InGameWithRole() {
    GameController* game = GameController::Instance();
    return game && game->curGameState == GameState::Game && game->role();
}

void PlayClick() {
    if (AudioModule* audio = AudioModule::Instance())
        audio->PlaySound(SoundType::Button_Click);
}

// Reads touches 0 and 1, so the caller must first make sure that two fingers are down.
float TouchDistance() {
    return (engine::Input::GetTouch(0).position - engine::Input::GetTouch(1).position).Length();
}

} // namespace

// The widgets are found by their path in the prefab, so renaming a node there detaches it here.
// Later methods test these pointers before use, and a missing widget just leaves its part of the
// screen idle. The callbacks are added here and not in OnEnable, so that showing the screen again
// does not add them twice.
void GameUI::Awake() {
    m_GoMask = engine::FindNode(*this, "Mask");
    m_TranTop = engine::FindNode(*this, "NodeTop");
    m_TopMoney = engine::FindComponent<Item_TopMoney>(*this, "NodeTop/Item_TopMoney");
    m_RawImageMap = engine::FindComponent<engine::Image>(*this, "MiniMap/Image/RawImage");
    m_TranMapRole = engine::FindNode(*this, "MiniMap/Image/ImageRole");
    m_PageMenu = engine::FindComponent<PageMenu>(*this, "NodeMission/PageMenu");
    m_ScrollViewMission = engine::FindNode(*this, "NodeMission/ScrollViewMission");
    m_TranContentMission = engine::FindNode(*this, "NodeMission/ScrollViewMission/Viewport/Content");
    m_TranContentNear = engine::FindNode(*this, "NodeMission/ScrollViewNear/Viewport/Content");
    m_ImgRoleIcon = engine::FindComponent<engine::Image>(*this, "NodeRole/NodeIcon/Image");
    m_TextRoleName = engine::FindComponent<engine::Text>(*this, "NodeRole/Text");
    m_TextLv = engine::FindComponent<engine::Text>(*this, "NodeRole/TextLevel");
    m_SliderExp = engine::FindComponent<engine::Slider>(*this, "NodeRole/SliderExp");
    if (m_PageMenu)
        m_PageMenu->actionChoose = [this] { UpdateMissionPageMenu(); };
    if (auto* joystick = engine::FindComponent<engine::VirtualJoystick>(*this, "NodeJoystick")) {
        joystick->onPress.AddListener([this] { MoveStart(); });
        joystick->onMove.AddListener([this](engine::Vec2 diss) { Move(diss); });
        joystick->onRelease.AddListener([this] { MoveEnd(); });
    }
    if (auto* mask = m_GoMask ? m_GoMask->GetComponent<engine::PointerEvents>() : nullptr) {
        mask->onDown.AddListener([this](const engine::PointerEventData& event) {
            // Kept for onClick, which compares the release point with it.
            m_PressPosition = event.position;
            MaskDown();
        });
        mask->onUp.AddListener([this](const engine::PointerEventData&) { MaskUp(); });
        // A press that orbited the camera is no click on the ground.
        mask->onClick.AddListener([this](const engine::PointerEventData& event) {
            // A travel of 6 pixels across and 8 up has length 10 and still counts as a click; 11
            // pixels do not.
            if ((event.position - m_PressPosition).Length() <= kClickSlop)
                ClickGround(event.position);
        });
    }
    engine::BindClick(*this, "NodeRole/NodeIcon", [this] { ClickRoleIcon(); });
    engine::BindClick(*this, "NodeButtons/BtnMonster", [this] { ClickMonster(); });
    engine::BindClick(*this, "NodeButtons/BtnBag", [this] { ClickBag(); });
    engine::BindClick(*this, "NodeButtons/BtnGoldShop", [this] { ClickGoldShop(); });
    engine::BindClick(*this, "NodeButtons/BtnArena", [this] { ClickArena(); });
    engine::BindClick(*this, "NodeButtons/BtnMission", [this] { ClickMission(); });
    engine::BindClick(*this, "NodeButtons/BtnBackBorn", [this] { ClickBackBorn(); });
    engine::BindClick(*this, "NodeButtons/BtnOK", [this] { ClickOK(); });
}

void GameUI::OnEnable() {
    // These subscriptions last while the screen is enabled, and OnDisable must remove the same
    // pairs. Changes made while it was disabled went unheard, hence the full refresh that follows.
    EventCenter::AddListener(EventListenerType::UpdateRoleInfo, this, &GameUI::OnUpdateRoleInfo);
    EventCenter::AddListener(EventListenerType::UpdateMissionInfo, this, &GameUI::UpdateMissionSV);
    OnUpdateRoleInfo();
    if (m_TopMoney)
        m_TopMoney->ShowBackground(false);
    if (m_RawImageMap)
        m_RawImageMap->SetTexture("RenderTextureMap");
    UpdateMissionPageMenu();
}

void GameUI::OnDisable() {
    EventCenter::RemoveListener(EventListenerType::UpdateRoleInfo, this, &GameUI::OnUpdateRoleInfo);
    EventCenter::RemoveListener(EventListenerType::UpdateMissionInfo, this, &GameUI::UpdateMissionSV);
    // A screen disabled in the middle of a press may not get the release, and a flag left set
    // would misread the touches after it is enabled again.
    isTouch = false;
    m_JoystickHeld = false;
}

// Runs on the role event and from OnEnable, which may come before the role's data is there; the
// header then stays as it is.
void GameUI::OnUpdateRoleInfo() {
    GameManager* game = GameManager::Instance();
    if (!game || !game->roleInfo)
        return;
    const RoleInfo& role = *game->roleInfo;
    // A portrait whose picture is not packed yet leaves the frame's own colour.
    if (const MonsterInfoJsonItem* icon = JsonModule::Instance()->GetMonsterInfoJsonItemById(role.id_icon);
        icon && m_ImgRoleIcon && engine::TextureLibrary::Instance().Load(icon->iconName)) {
        m_ImgRoleIcon->SetSprite(icon->iconName);
        m_ImgRoleIcon->SetColor(engine::Color::White());
    }
    if (m_TextRoleName)
        m_TextRoleName->SetText(role.userName);
    if (m_TextLv)
        m_TextLv->SetText("Lv " + std::to_string(role.level));
    if (m_SliderExp) {
        // The bar runs from 0 to the experience the current level needs, so the range is renewed
        // along with the value: a level-up changes both.
        m_SliderExp->SetRange(0, static_cast<float>(GameMath::GetMonsterNextLevelExp(role.level)));
        m_SliderExp->SetValueWithoutNotify(static_cast<float>(role.exp));
    }
}

// Refreshes the open page. The page menu calls this on a switch, which brings a list up to date
// after changes it skipped while hidden.
void GameUI::UpdateMissionPageMenu() {
    if (!m_PageMenu)
        return;
    if (m_PageMenu->curPageIndex == kPageNear)
        UpdateNearSV();
    else
        UpdateMissionSV();
}

// The mission event can arrive while the near page is open. Nothing is built then, as switching
// back runs this again through UpdateMissionPageMenu.
void GameUI::UpdateMissionSV() {
    if (!m_PageMenu || m_PageMenu->curPageIndex != kPageMission || !m_TranContentMission)
        return;
    const MissionInfo* missions = GameManager::Instance()->missionInfo.get();
    const std::vector<const MissionItemData*> shown =
        missions ? missions->GetMainScreenMissions() : std::vector<const MissionItemData*>{};
    // Fits the number of rows to the missions before filling them. The loop below walks the rows
    // and reads the mission at the same index, so there must never be more rows than missions.
    screen::FitPooledRows(listItemMission, shown.size(), "Item_UIGame_Mission", *m_TranContentMission,
                          kMissionRowHeight, kMissionRowGap);
    // The row keeps its own copy of the mission, so the pointers in the list need not outlive this
    // call.
    for (size_t i = 0; i < listItemMission.size(); ++i)
        listItemMission[i]->Init(static_cast<int32_t>(i), *shown[i]);
}

// Fits the rows to the NPCs now shown, reusing those already there: with 5 rows and 3 NPCs, the
// last two go back to the pool and the first three are filled again.
void GameUI::UpdateNearSV() {
    if (!m_PageMenu || m_PageMenu->curPageIndex != kPageNear || !m_TranContentNear || !NpcModule::Instance())
        return;
    std::vector<NpcController*> shown = NpcModule::Instance()->GetListShowNpcCtrl();
    PoolManager* pool = PoolManager::Instance();
    while (listItemNear.size() > shown.size()) {
        listItemNear.back()->Hide();
        listItemNear.pop_back();
    }
    while (listItemNear.size() < shown.size()) {
        auto* item =
            pool->GetPoolObj<Item_UIGame_Near>("Item_UIGame_Near", PoolType::GameUI, m_TranContentNear);
        // Without this break, a pool that has no row to give would keep the loop running for good.
        // The list then stays shorter than the NPCs, and the fill loop goes by the rows that
        // exist.
        if (!item)
            break;
        listItemNear.push_back(item);
    }
    for (size_t i = 0; i < listItemNear.size(); ++i)
        listItemNear[i]->Init(static_cast<int>(i), shown[i]);
}

// Yaw grows clockwise seen from above, while a turn about the screen's z axis grows
// counterclockwise, hence the minus: an avatar facing +x has yaw 90 and its arrow gets -90.
void GameUI::UpdateMiniMapRole(Vec3 roleAngle) {
    if (m_TranMapRole)
        m_TranMapRole->SetLocalEulerAngles({0, 0, -roleAngle.y});
}

// The page is switched first, which fills the list, and then the content goes back to its top with
// x kept. Stopping the scroll last keeps leftover motion from carrying the list away from there.
void GameUI::GuideSetMissionPanel() {
    if (m_PageMenu)
        m_PageMenu->SwitchPage(kPageMission);
    if (auto* content =
            m_TranContentMission ? m_TranContentMission->GetComponent<engine::RectTransform>() : nullptr)
        content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
    if (auto* scroll =
            engine::FindComponent<engine::ScrollRect>(*this, "NodeMission/ScrollViewMission/Viewport"))
        scroll->StopMovement();
}

// Searches the rows as last filled, so it finds nothing before the mission page has been built.
// The row returned is a pooled one and may show another mission after the next refresh.
Item_UIGame_Mission* GameUI::GetMainMissionItem() const {
    for (Item_UIGame_Mission* item : listItemMission)
        if (item->Category() == MissionInfo::kCategoryStory)
            return item;
    return nullptr;
}

// Shared by the on-screen joystick and the gamepad's left stick. The flag is set even without an
// avatar, because the camera checks need to know that the joystick is in use.
void GameUI::MoveStart() {
    m_JoystickHeld = true;
    if (RoleController* role = Role())
        role->MoveStart();
}

void GameUI::Move(engine::Vec2 diss) {
    if (RoleController* role = Role())
        role->Move(diss);
}

void GameUI::MoveEnd() {
    m_JoystickHeld = false;
    if (RoleController* role = Role())
        role->MoveEnd();
}

void GameUI::MaskDown() {
    isTouch = true;
    // The newest finger is the last in the list: pressing the mask with a thumb already on the
    // joystick makes the count 2 and the index 1.
    index_touchRotate = engine::Input::TouchCount() - 1;
}

// Lifting one of two fingers keeps the touch going, since the other has not ended; the flag falls
// when no unfinished touch is left.
void GameUI::MaskUp() {
    for (const engine::Touch& touch : engine::Input::Touches())
        if (touch.phase != engine::TouchPhase::Ended)
            return;
    isTouch = false;
}

// Touch gestures count after a press on the mask, so dragging on a button does not turn the
// camera. Mouse, keys and gamepad need no such press and are polled each frame.
void GameUI::Update() {
    if (!InGameWithRole())
        return;
    if (isTouch) {
        CheckCameraRotation();
        CheckCameraNearFar();
    }
    CheckDesktopInput();
    CheckGamepad();
}

void GameUI::CheckCameraRotation() {
    MainCameraController* camera = MainCameraController::Instance();
    if (!camera)
        return;
    const int count = engine::Input::TouchCount();
    engine::Touch touch;
    if (m_JoystickHeld) {
        // With the joystick held, a second finger has to do the orbiting. The index was taken at
        // the press, so it can lie past the end once a finger has lifted.
        if (count < 2 || index_touchRotate >= count)
            return;
        touch = engine::Input::GetTouch(index_touchRotate);
    } else {
        // Without the joystick, one finger orbits; two are left to CheckCameraNearFar as a pinch.
        if (count != 1)
            return;
        touch = engine::Input::GetTouch(0);
    }
    if (touch.phase != engine::TouchPhase::Moved)
        return;
    // The vertical part is negated, as for the mouse: a drag of 5 pixels up passes -5.
    if (touch.deltaPosition.x != 0 || touch.deltaPosition.y != 0)
        camera->CameraRotation(touch.deltaPosition.x, -touch.deltaPosition.y);
}

// Zooms by the change in finger distance since the last move. A held joystick rules it out,
// because one of the two fingers is then walking the avatar.
void GameUI::CheckCameraNearFar() {
    MainCameraController* camera = MainCameraController::Instance();
    if (!camera || m_JoystickHeld || engine::Input::TouchCount() < 2)
        return;
    engine::Touch first = engine::Input::GetTouch(0);
    engine::Touch second = engine::Input::GetTouch(1);
    if (second.phase == engine::TouchPhase::Began) {
        // Taken when the second finger lands, so the first move is measured from here and not from
        // the end of an earlier pinch.
        curTouchDis = TouchDistance();
    } else if (first.phase == engine::TouchPhase::Moved || second.phase == engine::TouchPhase::Moved) {
        float distance = TouchDistance();
        // Fingers spreading from 200 to 260 pixels give (200 - 260) * 0.01 = -0.6, the same sign
        // as a positive wheel scroll. Storing the new distance afterwards makes the next step
        // count from here.
        camera->CameraNearFar((curTouchDis - distance) * kPinchFactor);
        curTouchDis = distance;
    }
}

// The desktop's own ways: the right button orbits, the wheel zooms, Space or Enter talks.
void GameUI::CheckDesktopInput() {
    MainCameraController* camera = MainCameraController::Instance();
    engine::Vec2 mouse = engine::Input::MousePosition();
    // The frame in which the button goes down is skipped, since its delta covers movement from
    // before the press.
    if (camera && engine::Input::GetMouseButton(1) && !engine::Input::GetMouseButtonDown(1)) {
        engine::Vec2 delta = mouse - m_LastMouse;
        if (delta.x != 0 || delta.y != 0)
            camera->CameraRotation(delta.x, -delta.y);
    }
    // Stored with or without the button, so a later drag starts from where the pointer was a frame
    // ago.
    m_LastMouse = mouse;
    if (camera && engine::Input::MouseScrollDelta() != 0)
        camera->CameraNearFar(-engine::Input::MouseScrollDelta() * kWheelStep);
    if (engine::Input::GetKeyDown(engine::Key::Space) || engine::Input::GetKeyDown(engine::Key::Enter))
        ClickOK();
}

// The left stick walks as the joystick does; the right one orbits.
void GameUI::CheckGamepad() {
    // Turns the stick's position into the joystick's three calls: MoveStart on the first frame off
    // centre, Move on each frame held, MoveEnd on the return to centre.
    engine::Vec2 left = engine::Input::LeftStick();
    bool held = left.x != 0 || left.y != 0;
    if (held && !m_StickHeld)
        MoveStart();
    if (held)
        Move(left);
    // Sent just once, after a real start. An idle stick would otherwise end the on-screen
    // joystick's walk on every frame.
    if (!held && m_StickHeld)
        MoveEnd();
    m_StickHeld = held;
    engine::Vec2 right = engine::Input::RightStick();
    MainCameraController* camera = MainCameraController::Instance();
    if (camera && (right.x != 0 || right.y != 0)) {
        // Scaling by the frame time keeps the orbit independent of the frame rate: a full tilt
        // over 0.02 s gives 240 * 0.02 = 4.8, which is then divided by the camera's roateSpeed.
        float step = kStickOrbit * engine::Time::DeltaTime() / camera->roateSpeed;
        camera->CameraRotation(right.x * step, right.y * step);
    }
}

void GameUI::ClickGround(engine::Vec2 screenPosition) {
    RoleController* role = Role();
    if (!role || !InGameWithRole())
        return;
    // A click that finds no terrain gives no order, and the avatar carries on with what it was
    // doing.
    if (std::optional<Vec3> ground = WorldRay::GroundUnder(screenPosition))
        role->MoveToPos(*ground, {});
}

// A key the pool has no template for is ignored, so its button does nothing.
void GameUI::OpenScreen(const char* key) {
    PoolManager* pool = PoolManager::Instance();
    if (pool->HasTemplate(key))
        pool->GetPoolUI(key);
}

// Serves the OK button as well as Space and Enter.
void GameUI::ClickOK() {
    PlayClick();
    if (NpcModule* npcs = NpcModule::Instance())
        npcs->CheckToTalk();
}

void GameUI::ClickRoleIcon() {
    PlayClick();
    OpenScreen("UI_User");
}

// Opens the full mission screen from the mission page; with the near page open the button does
// nothing.
void GameUI::ClickMission() {
    if (m_PageMenu && m_PageMenu->curPageIndex == kPageMission)
        OpenScreen("UI_Mission");
}

void GameUI::ClickGoldShop() {
    PlayClick();
    OpenScreen("UI_GoldShop");
}

void GameUI::ClickArena() {
    PlayClick();
    // Tested here as well as in OpenScreen, so that the ranking is not requested when there is no
    // screen to show it. The screen is opened before the request goes out.
    if (PoolManager::Instance()->HasTemplate("UI_Arena")) {
        OpenScreen("UI_Arena");
        ClientArenaModule::Instance().GetRankInfo_C2S();
    }
}

void GameUI::ClickMonster() {
    PlayClick();
    OpenScreen("UI_Monster");
}

void GameUI::ClickBag() {
    PlayClick();
    OpenScreen("UI_Bag");
}

void GameUI::ClickBackBorn() {
    PlayClick();
    if (GameController* game = GameController::Instance())
        game->AskBackBorn();
}

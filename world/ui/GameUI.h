#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "world/GameScreen.h"

#include <vector>

class Item_TopMoney;
class Item_UIGame_Mission;
class Item_UIGame_Near;
class PageMenu;

namespace engine {
class Image;
class Node;
class Slider;
class Text;
} // namespace engine

// The main game screen: the role header, currencies, the mini-map, the side panel with its NPC
// page, the joystick and every button; touches, the mouse, the wheel, the keys and a gamepad on
// the empty area move the camera and the avatar.
class GameUI : public engine::Component, public GameScreen {
public:
    static constexpr int kPageMission = 0;
    static constexpr int kPageNear = 1;
    static constexpr float kPinchFactor = 0.01f;
    static constexpr float kWheelStep = 1.0f;
    // Degrees of orbit input per second of a stick held over.
    static constexpr float kStickOrbit = 240.0f;
    // Pixels a press may travel and still be a click on the ground.
    static constexpr float kClickSlop = 10.0f;
    // A mission row's height and the gap below it.
    static constexpr float kMissionRowHeight = 80.0f;
    static constexpr float kMissionRowGap = 5.0f;

    bool isTouch = false;
    int index_touchRotate = 0;
    float curTouchDis = 0;
    std::vector<Item_UIGame_Mission*> listItemMission;
    std::vector<Item_UIGame_Near*> listItemNear;

    void OnUpdateRoleInfo();
    void UpdateMissionPageMenu();
    void UpdateMissionSV();
    void UpdateNearSV() override;
    void UpdateMiniMapRole(Vec3 roleAngle) override;
    // The guide's hooks: the mission page at its top, and the first story mission's row on it.
    void GuideSetMissionPanel();
    Item_UIGame_Mission* GetMainMissionItem() const;

    void MoveStart();
    void Move(engine::Vec2 diss);
    void MoveEnd();
    void MaskDown();
    void MaskUp();

    void ClickOK();
    void ClickRoleIcon();
    void ClickMission();
    void ClickGoldShop();
    void ClickArena();
    void ClickMonster();
    void ClickBag();
    void ClickBackBorn();
    // A click on the ground: the avatar walks there.
    void ClickGround(engine::Vec2 screenPosition);

    PageMenu* scMissionPageMenu() const { return m_PageMenu; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OpenScreen(const char* key);
    void CheckCameraRotation();
    void CheckCameraNearFar();
    void CheckDesktopInput();
    void CheckGamepad();

    engine::Node* m_GoMask = nullptr;
    engine::Node* m_TranTop = nullptr;
    // The currency bar refreshes itself on every change of the role.
    Item_TopMoney* m_TopMoney = nullptr;
    engine::Image* m_RawImageMap = nullptr;
    engine::Node* m_TranMapRole = nullptr;
    PageMenu* m_PageMenu = nullptr;
    engine::Node* m_ScrollViewMission = nullptr;
    engine::Node* m_TranContentMission = nullptr;
    engine::Node* m_TranContentNear = nullptr;
    engine::Image* m_ImgRoleIcon = nullptr;
    engine::Text* m_TextRoleName = nullptr;
    engine::Text* m_TextLv = nullptr;
    engine::Slider* m_SliderExp = nullptr;
    engine::Vec2 m_LastMouse;
    engine::Vec2 m_PressPosition;
    bool m_StickHeld = false;
    bool m_JoystickHeld = false;
};

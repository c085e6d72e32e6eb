#pragma once

#include "engine/core/Component.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct MonsterInfoJsonItem;
class MonsterInfo;

namespace engine {
class Button;
class InputField;
class Text;
} // namespace engine

// Role creation: a name and one of three starting monsters, previewed in 3D.
class UI_CreateRole : public engine::Component {
public:
    UI_CreateRole();
    ~UI_CreateRole() override;

    // The three candidate monster type ids; the start-up flow passes 21, 27 and 30.
    void Init(int32_t id_monster1, int32_t id_monster2, int32_t id_monster3);
    void ChooseMonster(int index);
    void ClickConfirm();
    void Hide();

    // The candidate rows in order; a missing row is left out.
    std::vector<const MonsterInfoJsonItem*> listJson;
    int curChooseIndex = 0;
    // The preview monster of the current choice (fresh random attributes each time).
    const MonsterInfo* PreviewMonster() const { return m_PreviewMonster.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnNameChanged(const std::string& text);
    void OnCloseEvent();

    engine::InputField* m_InputName = nullptr;
    engine::Text* m_TextMonsterName = nullptr;
    engine::Text* m_TextNature = nullptr;
    std::array<engine::Button*, 3> m_Buttons{};
    std::unique_ptr<MonsterInfo> m_PreviewMonster;
};

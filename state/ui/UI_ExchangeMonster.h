#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <vector>

class Item_ExchangeMonster;
class MonsterInfo;

// The monster exchange: three offers, samples of the first three species of the monster table;
// picking one opens the fragment screen for it.
class UI_ExchangeMonster : public engine::Component {
public:
    static constexpr size_t kOffers = 3;
    static constexpr int32_t kSampleLevel = 1;
    static constexpr int32_t kSampleStars = 2;

    UI_ExchangeMonster();
    ~UI_ExchangeMonster() override;

    void Choose(int32_t id_monster);
    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Node* m_Content = nullptr;
    std::vector<std::unique_ptr<MonsterInfo>> m_Samples;
    std::vector<Item_ExchangeMonster*> m_Offers;
};

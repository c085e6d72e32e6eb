#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

class Item_GoldShop;

// The gold shop: one offer per row of the shop table; the marked offer's details, the number of
// units (never below one) and the total price; buying checks the gold first.
class UI_GoldShop : public engine::Component {
public:
    static constexpr int32_t kSmallStep = 1;
    static constexpr int32_t kLargeStep = 10;

    int curChooseIndex = 0;
    int32_t curNum = 1;

    void ChooseOffer(int offer);
    void ChangeNum(int32_t step);
    void ClickBuy();
    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshDetails();

    engine::Node* m_Content = nullptr;
    std::vector<Item_GoldShop*> m_Offers;
};

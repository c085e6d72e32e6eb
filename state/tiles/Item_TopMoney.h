#pragma once

#include "engine/core/Component.h"

// The money bar: the role's gold and diamonds, redrawn whenever the role changes. Its owner shows or
// hides the background.
class Item_TopMoney : public engine::Component {
public:
    void ShowBackground(bool shown);
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

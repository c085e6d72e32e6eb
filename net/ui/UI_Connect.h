#pragma once

#include "engine/core/Component.h"

// The connecting screen: its "Panel/Image" spins on unscaled time while it is shown.
class UI_Connect : public engine::Component {
public:
    // Returns the screen to the pool.
    void Hide();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartSpin();
};

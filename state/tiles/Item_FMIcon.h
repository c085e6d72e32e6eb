#pragma once

#include "engine/core/Component.h"

// A team marker on a monster tile: "quan_hong" for the role's team (type 1), "quan_lan" for the
// arena team (type 2), nothing for any other type.
class Item_FMIcon : public engine::Component {
public:
    static constexpr int kRoleTeam = 1;
    static constexpr int kArenaTeam = 2;

    void Init(int type);
};

#pragma once

#include "engine/core/Component.h"
#include "state/DefineClient.h"

// The outfit of a rigged humanoid role model that may sit on a mount: each attachment node shows
// only its child of the outfit's name.
class RoleModelManager : public engine::Component {
public:
    void SetRoleType(RoleType roleType);

protected:
    void Start() override;
};

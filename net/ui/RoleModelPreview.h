#pragma once

#include "engine/core/NodeRef.h"

#include <cstdint>

// The 3D preview of a monster species: its pooled model under the preview centre "Cen3DObj",
// seen by a camera that draws into the texture "RenderTexture3DObject".
class RoleModelPreview {
public:
    static constexpr const char* CentreName = "Cen3DObj";
    static constexpr const char* TextureName = "RenderTexture3DObject";

    // Shows the species' model; the species already shown keeps its model.
    void Show(int32_t id_monster);
    // Returns the shown model to its pool.
    void Clear();

    int32_t ShownMonster() const { return m_IdMonster; }
    engine::Node* Model() const { return m_Model.Get(); }

private:
    static engine::Node* Centre();
    static void PlaceCamera(engine::Node& centre);

    engine::NodeRef m_Model;
    int32_t m_IdMonster = -1;
};

/*
 * Ties each of the engine's component classes to the string that names it in a prefab. Prefab
 * loading passes an entry's "type" string to ComponentRegistry::Create, so this has to run before
 * a prefab that uses these classes is built. Serializing writes the component's TypeName() under
 * that same member, so the string here and TypeName() have to agree for a saved or cloned tree to
 * load again.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DragSlot.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/PassThrough.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/PolygonChart.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecycledGrid.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VirtualJoystick.h"

namespace engine {

// The engine's own component classes, under the names prefabs use.
void RegisterEngineComponents() {
    // Prefab loading adds the RectTransform of a node's "rect" member directly, without the
    // registry. This name serves an entry of type "RectTransform" in a "components" list.
    ComponentRegistry::Register<RectTransform>("RectTransform");
    // Changing one of these strings cuts off prefabs already written with it: their entries are
    // logged as an unknown type and left out, while the rest of the tree is still built.
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<RectMask>("RectMask");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentRegistry::Register<PassThrough>("PassThrough");
    ComponentRegistry::Register<PointerEvents>("PointerEvents");
    ComponentRegistry::Register<DragSlot>("DragSlot");
    ComponentRegistry::Register<RecycledGrid>("RecycledGrid");
    ComponentRegistry::Register<PolygonChart>("PolygonChart");
    ComponentRegistry::Register<VirtualJoystick>("VirtualJoystick");
    ComponentRegistry::Register<LocalizedText>("LocalizedText");
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<ParticleEffect>("ParticleEffect");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    // An entry such as {"type": "Camera", "fieldOfView": 40} creates the class by this name, then
    // hands the whole entry to its LoadSettings.
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<TextLabel3D>("TextLabel3D");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
}

} // namespace engine

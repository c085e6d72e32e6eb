#pragma once

#include "engine/core/Component.h"
#include "engine/core/NodeRef.h"
#include "engine/math/Vec3.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A state of an animator: a procedural clip of a length. A looping state plays on; any other
// returns to the default state once its normalised time reaches exitTime (past 1, so the last
// pose holds a moment and a check for "nearly done" sees it), unless exitTime is 0 (it stays).
// An attack clip strikes at blowTime (normalised; the battle waits for that moment), 0 in a clip
// that strikes nothing.
struct AnimatorState {
    std::string name;
    float length = 1;
    bool loop = false;
    float exitTime = 1.25f;
    float blowTime = 0;
};

// How far a model's clips move it, in its own units: the lunge of an attack, the bob of the idle
// breath (a flyer hovers higher), the roll of a faint.
struct ClipMotion {
    float reach = 0.6f;
    float hover = 0.03f;
    float fall = 90;
};

// States and the triggers that start them. Standard() is the creature set: idle, run, attack,
// special attack, hit and die, with the triggers IdleTrigger, RunTrigger, AttTrigger,
// SattTrigger, HitTrigger and DieTrigger.
struct AnimatorController {
    std::vector<AnimatorState> states;
    std::map<std::string, std::string, std::less<>> triggers;
    std::string defaultState;

    static AnimatorController Standard();
    const AnimatorState* Find(std::string_view name) const;
};

// The offset a clip gives its body at a moment: added to the body's rest position and rotation,
// scale multiplied.
struct AnimationPose {
    Vec3 position;
    Vec3 rotation;
    Vec3 scale = Vec3::One();
};

// A part of the body that a clip swings about its own centre: a leg (about x, while running) or
// a wing (about z, flapping in every clip but the faint). Phase is in turns, so a pair's other
// side takes 0.5 and swings against it. The path is from the animator's node.
struct LimbSwing {
    std::string path;
    float angle = 25;
    float phase = 0;
    bool wing = false;
};

// Plays a controller's states in scaled time. Normalised time is the time in the state over its
// length (so 1 is the end of a first play). When the node has a child at the body path ("Body"
// unless set), the animator poses that child each frame.
class Animator : public Component {
public:
    Animator() : m_Controller(AnimatorController::Standard()) { Enter(m_Controller.defaultState); }

    void SetController(AnimatorController controller);
    const AnimatorController& Controller() const { return m_Controller; }
    // Starts the trigger's state (again, unless it is a looping state already playing).
    // Unknown triggers are ignored.
    void SetTrigger(std::string_view trigger);
    void Play(std::string_view state);
    const std::string& CurrentStateName() const { return m_State; }
    bool IsName(std::string_view state) const { return m_State == state; }
    float NormalizedTime() const;
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    AnimationPose CurrentPose() const;
    const ClipMotion& Motion() const { return m_Motion; }
    const std::vector<LimbSwing>& Limbs() const { return m_Limbs; }
    void SetBodyPath(std::string path) {
        m_BodyPath = std::move(path);
        m_Body = {};
    }

    // Moves the clock on; the frame does it in Update.
    void Advance(float delta);

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    // A posed node, found once by its path and kept while it lives.
    struct PosedNode {
        NodeRef link;
        Node* node = nullptr;
    };

    void Enter(std::string_view state);
    void ApplyPose();
    void SwingLimbs();
    Node* Posed(PosedNode& kept, const std::string& path);

    AnimatorController m_Controller;
    ClipMotion m_Motion;
    std::vector<LimbSwing> m_Limbs;
    std::vector<Vec3> m_LimbRest;
    std::vector<PosedNode> m_LimbNodes;
    std::string m_State;
    // The state named m_State in the controller.
    const AnimatorState* m_Playing = nullptr;
    float m_Time = 0;
    float m_Speed = 1;
    std::string m_BodyPath = "Body";
    PosedNode m_Body;
    bool m_HasRest = false;
    Vec3 m_RestPosition;
    Vec3 m_RestRotation;
    Vec3 m_RestScale = Vec3::One();
};

} // namespace engine

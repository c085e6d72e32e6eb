/*
 * Poses a model from formulas instead of keyframes: the state's name picks a curve in PoseOf, the
 * time in the state picks the point on it, and the result is laid over the rest pose recorded in
 * Awake. Advance moves the clock and sends finished one-shot states back to the default, while
 * SetTrigger and Play switch states and pose at once. Body and limbs share that clock. m_Playing
 * points into m_Controller.states, so replacing or resizing that list requires a new Enter.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/prefab/JsonMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Smooth(float u) {
    // The curve is flat at both ends, so motion starts and stops gently: 0.25 gives about 0.16 and
    // 0.5 gives 0.5.
    u = std::clamp(u, 0.0f, 1.0f);
    return u * u * (3 - 2 * u);
}

// 0 at the start, 1 exactly at the blow, back to 0 at the end: the reach of a strike. It speeds
// up into the blow and eases out after it.
float Strike(float t, float blow) {
    t = std::clamp(t, 0.0f, 1.0f);
    // With a blow at 0.5, t of 0.25 gives 0.25, 0.5 gives 1 and 0.75 gives 0.5. A blow of 1 always
    // returns here, so the division below never sees zero.
    if (t <= blow)
        return blow > 0 ? (t / blow) * (t / blow) : 1;
    return 1 - Smooth((t - blow) / (1 - blow));
}

// A pull back before the blow, gone by the blow itself so the strike peaks there.
float WindUp(float t, float blow) {
    return t < blow && blow > 0 ? std::sin(kPi * t / blow) : 0;
}

// One procedural clip: t runs 0..1 over a play (looping clips wrap it).
AnimationPose PoseOf(const AnimatorState& state, float t, const ClipMotion& motion) {
    AnimationPose pose;
    const std::string& name = state.name;
    // Settings can supply any blow time; one outside the open range 0..1 falls back to the middle,
    // which keeps the divisions by blow below valid.
    const float blow = state.blowTime > 0 && state.blowTime < 1 ? state.blowTime : 0.5f;
    if (name == "idle") {
        float breath = std::sin(2 * kPi * t);
        pose.position.y = motion.hover * breath;
        pose.scale = {1 - 0.01f * breath, 1 + 0.02f * breath, 1 - 0.01f * breath};
    } else if (name == "run") {
        // The absolute value gives two bounces per play, one for each sideways sway of the roll.
        pose.position.y = 0.08f * std::fabs(std::sin(2 * kPi * t));
        pose.rotation = {8, 0, 4 * std::sin(2 * kPi * t)};
    } else if (name == "attack") {
        float strike = Strike(t, blow);
        float windUp = WindUp(t, blow);
        // The wind-up outweighs the strike early on: a quarter of the way to the blow they are
        // 0.71 and 0.06, which puts the body about 0.11 of its reach behind rest. At the blow it
        // stands at the full reach.
        pose.position.z = motion.reach * (strike - 0.25f * windUp);
        pose.rotation.x = 15 * strike - 10 * windUp;
    } else if (name == "special attack") {
        float strike = Strike(t, blow);
        // The leap lands exactly at the blow, and the clamp keeps it down afterwards. The spin
        // also completes its 360 degrees there and stays at 360, which looks the same as rest.
        float rise = std::sin(kPi * std::clamp(t / blow, 0.0f, 1.0f));
        pose.position = {0, 0.8f * rise, motion.reach * strike};
        pose.rotation = {20 * strike, 360 * Smooth(t / blow), 0};
    } else if (name == "hit") {
        // The square root moves the peak to t = 0.25, so the body is knocked back fast and
        // recovers slowly.
        float recoil = std::sin(kPi * std::sqrt(std::clamp(t, 0.0f, 1.0f)));
        pose.position.z = -0.3f * recoil;
        pose.rotation.x = -12 * recoil;
        pose.scale = {1 + 0.06f * recoil, 1 - 0.12f * recoil, 1 + 0.06f * recoil};
    } else if (name == "die") {
        // Clamped, so the body stays down however long the state lasts; squared, so the fall
        // gathers speed.
        float fall = std::clamp(t, 0.0f, 1.0f);
        fall *= fall;
        pose.rotation.z = motion.fall * fall;
        pose.position.y = -0.2f * fall;
    }
    // A state with any other name keeps the rest pose.
    return pose;
}

// How far a limb turns from its rest at a moment of a state.
float SwingOf(const LimbSwing& limb, const std::string& state, float t) {
    const float turn = 2 * kPi * (t + limb.phase);
    // Whole numbers of flaps per play let a looping clip wrap without a jump. The factor 3 is odd,
    // so a phase of 0.5 becomes 1.5 turns and paired wings still oppose each other.
    if (limb.wing)
        return state == "die" ? 0 : limb.angle * std::sin(state == "idle" ? turn : 3 * turn);
    return state == "run" ? limb.angle * std::sin(turn) : 0;
}

} // namespace

AnimatorController AnimatorController::Standard() {
    // An exit time of 1.25 scales with the length: attack returns to idle after 1.25 s, special
    // attack after 1.75 s and hit after 0.625 s.
    return {{{"idle", 1.6f, true, 0},
             {"run", 0.6f, true, 0},
             {"attack", 1.0f, false, 1.25f, 0.5f},
             {"special attack", 1.4f, false, 1.25f, 0.5f},
             {"hit", 0.5f, false, 1.25f},
             {"die", 1.5f, false, 0}},
            {{"IdleTrigger", "idle"},
             {"RunTrigger", "run"},
             {"AttTrigger", "attack"},
             {"SattTrigger", "special attack"},
             {"HitTrigger", "hit"},
             {"DieTrigger", "die"}},
            "idle"};
}

// The pointer refers into states and dies when that vector is resized or replaced.
const AnimatorState* AnimatorController::Find(std::string_view name) const {
    auto it =
        std::find_if(states.begin(), states.end(), [name](const AnimatorState& s) { return s.name == name; });
    return it == states.end() ? nullptr : &*it;
}

void Animator::SetController(AnimatorController controller) {
    m_Controller = std::move(controller);
    // Must follow the move, because m_Playing still points at a state of the old controller until
    // Enter looks it up again.
    Enter(m_Controller.defaultState);
    m_Time = 0;
}

void Animator::SetTrigger(std::string_view trigger) {
    auto it = m_Controller.triggers.find(trigger);
    if (it == m_Controller.triggers.end())
        return;
    const AnimatorState* state = m_Controller.Find(it->second);
    // Restarting a running loop would reset its clock and make the cycle jump.
    if (state && state->loop && m_State == state->name)
        return;
    Play(it->second);
}

void Animator::Play(std::string_view state) {
    // An unknown name leaves the current state and its clock untouched.
    if (!m_Controller.Find(state))
        return;
    Enter(state);
    m_Time = 0;
    // Shows the first pose of the new state now instead of at the next Update.
    ApplyPose();
}

void Animator::Enter(std::string_view state) {
    m_State = std::string(state);
    m_Playing = m_Controller.Find(m_State);
}

float Animator::NormalizedTime() const {
    const AnimatorState* state = m_Playing;
    // Not wrapped or capped: 0.9 s into a 0.6 s run gives 1.5. A length of 0 or less gives 0, so
    // such a state never reaches its exit time.
    return state && state->length > 0 ? m_Time / state->length : 0;
}

AnimationPose Animator::CurrentPose() const {
    const AnimatorState* state = m_Playing;
    float t = NormalizedTime();
    if (!state)
        return {};
    // Only loops wrap, 2.25 becoming 0.25. One-shot states pass 1 and rely on the clamps in the
    // pose formulas to hold their end.
    if (state->loop)
        t -= std::floor(t);
    return PoseOf(*state, t, m_Motion);
}

void Animator::Advance(float delta) {
    m_Time += delta * m_Speed;
    const AnimatorState* state = m_Playing;
    // Play restarts the clock at 0, so any time past the exit point is dropped.
    if (state && !state->loop && state->exitTime > 0 && NormalizedTime() >= state->exitTime)
        Play(m_Controller.defaultState);
    ApplyPose();
}

Node* Animator::Posed(PosedNode& kept, const std::string& path) {
    // The link must be tested before the raw pointer is used, since the node may already be freed.
    // A path that found nothing is searched again on each call, so a child added later is picked
    // up.
    if (!kept.node || kept.link.Expired() || kept.node->IsDestroyed()) {
        kept.node = Find(path);
        kept.link = kept.node ? kept.node->Ref() : NodeRef();
    }
    return kept.node;
}

void Animator::Awake() {
    m_Body = {};
    if (Node* body = Posed(m_Body, m_BodyPath)) {
        // ApplyPose does nothing until this is set; posing earlier would let an offset be recorded
        // as part of the rest pose.
        m_HasRest = true;
        m_RestPosition = body->LocalPosition();
        m_RestRotation = body->LocalEulerAngles();
        m_RestScale = body->LocalScale();
    }
    m_LimbRest.clear();
    // m_LimbNodes and m_LimbRest run parallel to m_Limbs. A limb that is not found still takes a
    // slot, which keeps the indices aligned.
    m_LimbNodes.assign(m_Limbs.size(), PosedNode());
    for (size_t i = 0; i < m_Limbs.size(); ++i) {
        Node* node = Posed(m_LimbNodes[i], m_Limbs[i].path);
        m_LimbRest.push_back(node ? node->LocalEulerAngles() : Vec3{});
    }
}

void Animator::Update() {
    Advance(Time::DeltaTime());
}

void Animator::ApplyPose() {
    Node* body = m_HasRest && GetNode() ? Posed(m_Body, m_BodyPath) : nullptr;
    if (!body)
        return;
    AnimationPose pose = CurrentPose();
    // Set from the rest values rather than from the current ones, so offsets do not build up from
    // frame to frame.
    body->SetLocalPosition(m_RestPosition + pose.position);
    body->SetLocalEulerAngles(m_RestRotation + pose.rotation);
    body->SetLocalScale(m_RestScale.Scaled(pose.scale));
    SwingLimbs();
}

void Animator::SwingLimbs() {
    const AnimatorState* state = m_Playing;
    float t = NormalizedTime();
    if (state && state->loop)
        t -= std::floor(t);
    // LoadSettings can lengthen m_Limbs after Awake. The second bound keeps the loop within the
    // rest and node lists, which Awake made equally long.
    for (size_t i = 0; i < m_Limbs.size() && i < m_LimbRest.size(); ++i) {
        Node* node = Posed(m_LimbNodes[i], m_Limbs[i].path);
        if (!node)
            continue;
        const float swing = SwingOf(m_Limbs[i], m_State, t);
        node->SetLocalEulerAngles(m_LimbRest[i] + (m_Limbs[i].wing ? Vec3{0, 0, swing} : Vec3{swing, 0, 0}));
    }
}

void Animator::LoadSettings(const nlohmann::json& settings) {
    ReadSetting(settings, "body", m_BodyPath);
    ReadSetting(settings, "speed", m_Speed);
    // Lengths and blow times are matched by state name against the current controller, so a custom
    // controller must be set first. They are edited in place, which keeps m_Playing valid.
    if (auto lengths = settings.find("lengths"); lengths != settings.end() && lengths->is_object())
        for (AnimatorState& state : m_Controller.states)
            ReadSetting(*lengths, state.name, state.length);
    if (auto blows = settings.find("blowTimes"); blows != settings.end() && blows->is_object())
        for (AnimatorState& state : m_Controller.states)
            ReadSetting(*blows, state.name, state.blowTime);
    if (auto limbs = settings.find("limbs"); limbs != settings.end() && limbs->is_array()) {
        // A limbs array replaces the whole list, while settings without one keep the present
        // limbs.
        m_Limbs.clear();
        for (const nlohmann::json& entry : *limbs) {
            if (!entry.is_object())
                continue;
            LimbSwing limb;
            ReadSetting(entry, "path", limb.path);
            ReadSetting(entry, "angle", limb.angle);
            ReadSetting(entry, "phase", limb.phase);
            ReadSetting(entry, "wing", limb.wing);
            m_Limbs.push_back(std::move(limb));
        }
    }
    if (auto motion = settings.find("motion"); motion != settings.end() && motion->is_object()) {
        ReadSetting(*motion, "reach", m_Motion.reach);
        ReadSetting(*motion, "hover", m_Motion.hover);
        ReadSetting(*motion, "fall", m_Motion.fall);
    }
}

void Animator::SaveSettings(nlohmann::json& settings) const {
    settings["body"] = m_BodyPath;
    settings["speed"] = m_Speed;
    nlohmann::json lengths = nlohmann::json::object();
    for (const AnimatorState& state : m_Controller.states)
        lengths[state.name] = state.length;
    settings["lengths"] = lengths;
    nlohmann::json blows = nlohmann::json::object();
    // Lists only the states that strike. Loop flags, exit times and triggers are not written at
    // all; they belong to the controller.
    for (const AnimatorState& state : m_Controller.states)
        if (state.blowTime > 0)
            blows[state.name] = state.blowTime;
    settings["blowTimes"] = blows;
    nlohmann::json limbs = nlohmann::json::array();
    for (const LimbSwing& limb : m_Limbs)
        limbs.push_back(
            {{"path", limb.path}, {"angle", limb.angle}, {"phase", limb.phase}, {"wing", limb.wing}});
    settings["limbs"] = limbs;
    settings["motion"] = {{"reach", m_Motion.reach}, {"hover", m_Motion.hover}, {"fall", m_Motion.fall}};
}

} // namespace engine

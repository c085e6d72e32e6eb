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

// One procedural clip: t runs 0..1 over a play (looping clips wrap it).
AnimationPose PoseOf(std::string_view state, float t) {
    AnimationPose pose;
    float arc = std::sin(kPi * std::clamp(t, 0.0f, 1.0f));
    if (state == "idle") {
        pose.position.y = 0.03f * std::sin(2 * kPi * t);
    } else if (state == "run") {
        pose.position.y = 0.08f * std::fabs(std::sin(2 * kPi * t));
        pose.rotation.x = 8;
    } else if (state == "attack") {
        pose.position.z = 0.6f * arc;
        pose.rotation.x = 15 * arc;
    } else if (state == "special attack") {
        pose.position.y = 0.8f * arc;
        pose.rotation.y = 360 * std::clamp(t, 0.0f, 1.0f);
    } else if (state == "hit") {
        pose.position.z = -0.3f * arc;
        pose.rotation.x = -10 * arc;
    } else if (state == "die") {
        float fall = std::clamp(t, 0.0f, 1.0f);
        pose.rotation.z = 90 * fall;
        pose.position.y = -0.2f * fall;
    }
    return pose;
}

} // namespace

AnimatorController AnimatorController::Standard() {
    return {{{"idle", 1.6f, true, 0},
             {"run", 0.6f, true, 0},
             {"attack", 1.0f, false, 1.25f},
             {"special attack", 1.4f, false, 1.25f},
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

const AnimatorState* AnimatorController::Find(std::string_view name) const {
    auto it =
        std::find_if(states.begin(), states.end(), [name](const AnimatorState& s) { return s.name == name; });
    return it == states.end() ? nullptr : &*it;
}

void Animator::SetController(AnimatorController controller) {
    m_Controller = std::move(controller);
    m_State = m_Controller.defaultState;
    m_Time = 0;
}

void Animator::SetTrigger(std::string_view trigger) {
    auto it = m_Controller.triggers.find(trigger);
    if (it == m_Controller.triggers.end())
        return;
    const AnimatorState* state = m_Controller.Find(it->second);
    if (state && state->loop && m_State == state->name)
        return;
    Play(it->second);
}

void Animator::Play(std::string_view state) {
    if (!m_Controller.Find(state))
        return;
    m_State = std::string(state);
    m_Time = 0;
    ApplyPose();
}

float Animator::NormalizedTime() const {
    const AnimatorState* state = m_Controller.Find(m_State);
    return state && state->length > 0 ? m_Time / state->length : 0;
}

AnimationPose Animator::CurrentPose() const {
    const AnimatorState* state = m_Controller.Find(m_State);
    float t = NormalizedTime();
    if (state && state->loop)
        t -= std::floor(t);
    return PoseOf(m_State, t);
}

void Animator::Advance(float delta) {
    m_Time += delta * m_Speed;
    const AnimatorState* state = m_Controller.Find(m_State);
    if (state && !state->loop && state->exitTime > 0 && NormalizedTime() >= state->exitTime)
        Play(m_Controller.defaultState);
    ApplyPose();
}

void Animator::Awake() {
    if (Node* body = Find(m_BodyPath)) {
        m_HasRest = true;
        m_RestPosition = body->LocalPosition();
        m_RestRotation = body->LocalEulerAngles();
        m_RestScale = body->LocalScale();
    }
}

void Animator::Update() {
    Advance(Time::DeltaTime());
}

void Animator::ApplyPose() {
    Node* body = m_HasRest && GetNode() ? Find(m_BodyPath) : nullptr;
    if (!body)
        return;
    AnimationPose pose = CurrentPose();
    body->SetLocalPosition(m_RestPosition + pose.position);
    body->SetLocalEulerAngles(m_RestRotation + pose.rotation);
    body->SetLocalScale(m_RestScale.Scaled(pose.scale));
}

void Animator::LoadSettings(const nlohmann::json& settings) {
    ReadSetting(settings, "body", m_BodyPath);
    ReadSetting(settings, "speed", m_Speed);
    if (auto lengths = settings.find("lengths"); lengths != settings.end() && lengths->is_object())
        for (AnimatorState& state : m_Controller.states)
            ReadSetting(*lengths, state.name, state.length);
}

void Animator::SaveSettings(nlohmann::json& settings) const {
    settings["body"] = m_BodyPath;
    settings["speed"] = m_Speed;
    nlohmann::json lengths = nlohmann::json::object();
    for (const AnimatorState& state : m_Controller.states)
        lengths[state.name] = state.length;
    settings["lengths"] = lengths;
}

} // namespace engine

#include "engine/anim/ParticleEffect.h"

#include "engine/core/Time.h"
#include "engine/prefab/JsonMath.h"

#include <algorithm>

namespace engine {

void ParticleEffect::Play() {
    m_Playing = true;
    m_StoppedAt = -1;
    m_Time = 0;
}

void ParticleEffect::Stop() {
    if (m_Playing && m_StoppedAt < 0)
        m_StoppedAt = m_Time;
}

bool ParticleEffect::IsEmitting() const {
    if (!m_Playing || m_Time < m_Delay || (m_StoppedAt >= 0 && m_Time >= m_StoppedAt))
        return false;
    return m_Looping || m_Time < m_Delay + m_Duration;
}

bool ParticleEffect::IsAlive() const {
    if (!m_Playing)
        return false;
    float emissionEnd = m_Looping ? -1 : m_Delay + m_Duration;
    if (m_StoppedAt >= 0)
        emissionEnd = emissionEnd < 0 ? m_StoppedAt : std::min(emissionEnd, m_StoppedAt);
    return emissionEnd < 0 || m_Time < emissionEnd + m_Lifetime;
}

void ParticleEffect::Advance(float delta) {
    if (!m_Playing)
        return;
    m_Time += delta;
    if (!IsAlive())
        m_Playing = false;
}

void ParticleEffect::OnEnable() {
    if (m_PlayOnEnable)
        Play();
}

void ParticleEffect::Update() {
    Advance(Time::DeltaTime());
}

void ParticleEffect::LoadSettings(const nlohmann::json& settings) {
    ReadSetting(settings, "delay", m_Delay);
    ReadSetting(settings, "duration", m_Duration);
    ReadSetting(settings, "lifetime", m_Lifetime);
    ReadSetting(settings, "looping", m_Looping);
    ReadSetting(settings, "playOnEnable", m_PlayOnEnable);
    ReadSetting(settings, "color", m_Color);
    ReadSetting(settings, "size", m_Size);
    ReadSetting(settings, "rate", m_Rate);
}

void ParticleEffect::SaveSettings(nlohmann::json& settings) const {
    settings["delay"] = m_Delay;
    settings["duration"] = m_Duration;
    settings["lifetime"] = m_Lifetime;
    settings["looping"] = m_Looping;
    settings["playOnEnable"] = m_PlayOnEnable;
    settings["color"] = m_Color;
    settings["size"] = m_Size;
    settings["rate"] = m_Rate;
}

} // namespace engine

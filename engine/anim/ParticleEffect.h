#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// A particle effect as data for a renderer: after a delay it emits for its duration (for ever
// when looping); particles live for their lifetime, so the effect is alive until the last one
// has gone. It plays when it becomes active unless told otherwise.
class ParticleEffect : public Component {
public:
    float Delay() const { return m_Delay; }
    void SetDelay(float seconds) { m_Delay = seconds; }
    float Duration() const { return m_Duration; }
    void SetDuration(float seconds) { m_Duration = seconds; }
    float Lifetime() const { return m_Lifetime; }
    void SetLifetime(float seconds) { m_Lifetime = seconds; }
    bool Looping() const { return m_Looping; }
    void SetLooping(bool looping) { m_Looping = looping; }
    bool PlayOnEnable() const { return m_PlayOnEnable; }
    void SetPlayOnEnable(bool play) { m_PlayOnEnable = play; }
    Color StartColor() const { return m_Color; }
    void SetStartColor(Color color) { m_Color = color; }
    float StartSize() const { return m_Size; }
    void SetStartSize(float size) { m_Size = size; }
    float Rate() const { return m_Rate; }
    void SetRate(float perSecond) { m_Rate = perSecond; }

    void Play();
    void Stop();
    bool IsPlaying() const { return m_Playing; }
    // Seconds since Play.
    float PlayTime() const { return m_Time; }
    // Inside the emission window now.
    bool IsEmitting() const;
    // Emitting, or particles from the window still live.
    bool IsAlive() const;

    void Advance(float delta);

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    float m_Delay = 0;
    float m_Duration = 1;
    float m_Lifetime = 1;
    bool m_Looping = false;
    bool m_PlayOnEnable = true;
    Color m_Color = Color::White();
    float m_Size = 0.2f;
    float m_Rate = 20;
    bool m_Playing = false;
    float m_StoppedAt = -1;
    float m_Time = 0;
};

} // namespace engine

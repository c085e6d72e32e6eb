#pragma once

#include "engine/anim/Ease.h"
#include "engine/anim/EmissionShape.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

#include <vector>

namespace engine {

enum class ParticleBlend { Alpha, Additive };

struct Particle {
    Vec3 position; // in the world, or in the effect's space when it is not simulated in the world
    Vec3 velocity;
    float age = 0;
};

// A particle effect: after a delay it emits for its duration (for ever when looping), a burst at
// the start and a steady rate after it; particles live for their lifetime, so the effect is alive
// until the last one has gone. Colour and size go from their start to their end values over a
// particle's life along the ease. It plays when it becomes active unless told otherwise. The
// simulation runs with the frame loop, window or not; a backend draws Particles().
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
    Color EndColor() const { return m_EndColor; }
    void SetEndColor(Color color) { m_EndColor = color; }
    float StartSize() const { return m_Size; }
    void SetStartSize(float size) { m_Size = size; }
    float EndSize() const { return m_EndSize; }
    void SetEndSize(float size) { m_EndSize = size; }
    Ease OverLife() const { return m_OverLife; }
    void SetOverLife(Ease ease) { m_OverLife = ease; }
    float Rate() const { return m_Rate; }
    void SetRate(float perSecond) { m_Rate = perSecond; }
    int Burst() const { return m_Burst; }
    void SetBurst(int count) { m_Burst = count; }
    int MaxParticles() const { return m_MaxParticles; }
    void SetMaxParticles(int count) { m_MaxParticles = count; }
    EmissionShape Shape() const { return m_Shape; }
    void SetShape(EmissionShape shape) { m_Shape = shape; }
    float Radius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    float ConeAngle() const { return m_ConeAngle; }
    void SetConeAngle(float degrees) { m_ConeAngle = degrees; }
    float Speed() const { return m_Speed; }
    void SetSpeed(float unitsPerSecond) { m_Speed = unitsPerSecond; }
    Vec3 Gravity() const { return m_Gravity; }
    void SetGravity(Vec3 acceleration) { m_Gravity = acceleration; }
    bool WorldSpace() const { return m_WorldSpace; }
    void SetWorldSpace(bool world) { m_WorldSpace = world; }
    ParticleBlend Blend() const { return m_Blend; }
    void SetBlend(ParticleBlend blend) { m_Blend = blend; }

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

    const std::vector<Particle>& Particles() const { return m_Particles; }
    // Particles born since Play, the ones the cap refused included.
    int EmittedCount() const { return m_Emitted; }
    Color ColorAt(float age) const;
    float SizeAt(float age) const;

    // Every enabled effect in the loaded scenes, for a backend's frame.
    static std::vector<ParticleEffect*> ActiveEffects();

    void LoadSettings(const nlohmann::json& settings) override;
    void SaveSettings(nlohmann::json& settings) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float LifeFraction(float age) const;
    // The seconds of [from, to) inside the emission window.
    float EmittingSeconds(float from, float to) const;
    void Emit(int count);
    void Simulate(float delta);

    float m_Delay = 0;
    float m_Duration = 1;
    float m_Lifetime = 1;
    bool m_Looping = false;
    bool m_PlayOnEnable = true;
    Color m_Color = Color::White();
    Color m_EndColor = Color::White();
    float m_Size = 0.2f;
    float m_EndSize = 0.2f;
    Ease m_OverLife = Ease::Linear;
    float m_Rate = 20;
    int m_Burst = 0;
    int m_MaxParticles = 256;
    EmissionShape m_Shape = EmissionShape::Point;
    float m_Radius = 0;
    float m_ConeAngle = 25;
    float m_Speed = 1;
    Vec3 m_Gravity = Vec3::Zero();
    bool m_WorldSpace = false;
    ParticleBlend m_Blend = ParticleBlend::Additive;
    int m_Seed = 1;

    bool m_Playing = false;
    float m_StoppedAt = -1;
    float m_Time = 0;
    float m_Owed = 0; // the fraction of a particle the rate has built up
    int m_Emitted = 0;
    ParticleRandom m_Random;
    std::vector<Particle> m_Particles;
};

} // namespace engine

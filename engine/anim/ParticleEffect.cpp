/*
 * Simulates particles on a clock that Play resets and Update moves on by the frame's time. Each
 * Advance ages and moves the particles already there, works out how many births the elapsed span
 * owes, emits them, and ends the playback once nothing can be left alive. Stop only marks a time
 * on that clock, and the emission window is always worked out from that mark, the delay and the
 * duration. Enabled effects are also kept in one shared list, from which a backend finds what to
 * draw.
 */
#include "engine/anim/ParticleEffect.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/prefab/JsonMath.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

namespace {

constexpr float kMostBornAtOnce = 1e6f;

// Holds plain pointers without owning them: OnEnable puts an effect in and OnDisable takes it out.
std::vector<ParticleEffect*>& Enabled() {
    static std::vector<ParticleEffect*> effects;
    return effects;
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

const char* BlendName(ParticleBlend blend) {
    return blend == ParticleBlend::Additive ? "Additive" : "Alpha";
}

// The spellings must match BlendName, or a saved blend would not load again.
std::optional<ParticleBlend> ParseBlend(std::string_view name) {
    if (name == "Additive")
        return ParticleBlend::Additive;
    if (name == "Alpha")
        return ParticleBlend::Alpha;
    return std::nullopt;
}

// A setting given by name; empty when absent.
std::string NameSetting(const nlohmann::json& settings, std::string_view key) {
    std::string name;
    ReadSetting(settings, key, name);
    return name;
}

} // namespace

// Returns a copy, so effects may be enabled or disabled while the caller walks the list.
std::vector<ParticleEffect*> ParticleEffect::ActiveEffects() {
    return Enabled();
}

void ParticleEffect::Play() {
    m_Playing = true;
    m_StoppedAt = -1;
    m_Time = 0;
    m_Owed = 0;
    m_Emitted = 0;
    // Restarting the generator from the seed makes each play repeat the same draws.
    m_Random = ParticleRandom(static_cast<uint32_t>(m_Seed));
    m_Particles.clear();
}

// Live particles are left to fly out their lifetime. A second Stop keeps the first time, so it
// cannot extend the emission.
void ParticleEffect::Stop() {
    if (m_Playing && m_StoppedAt < 0)
        m_StoppedAt = m_Time;
}

bool ParticleEffect::IsEmitting() const {
    if (!m_Playing || m_Time < m_Delay || (m_StoppedAt >= 0 && m_Time >= m_StoppedAt))
        return false;
    return m_Looping || m_Time < m_Delay + m_Duration;
}

// An emissionEnd of -1 stands for no end. With delay 1, duration 2 and lifetime 3 the effect lives
// until 6; a Stop at 1.5 brings that forward to 4.5.
bool ParticleEffect::IsAlive() const {
    if (!m_Playing)
        return false;
    float emissionEnd = m_Looping ? -1 : m_Delay + m_Duration;
    if (m_StoppedAt >= 0)
        emissionEnd = emissionEnd < 0 ? m_StoppedAt : std::min(emissionEnd, m_StoppedAt);
    return emissionEnd < 0 || m_Time < emissionEnd + m_Lifetime;
}

// Overlap of the frame with the window, 0 when they do not meet. With delay 1 and duration 2, the
// frame from 0.5 to 1.5 gives 0.5, so a long frame across an edge is paid only for its part.
float ParticleEffect::EmittingSeconds(float from, float to) const {
    float start = std::max(from, m_Delay);
    float end = m_Looping ? to : std::min(to, m_Delay + m_Duration);
    if (m_StoppedAt >= 0)
        end = std::min(end, m_StoppedAt);
    return std::max(0.0f, end - start);
}

void ParticleEffect::Advance(float delta) {
    if (!m_Playing)
        return;
    float from = m_Time;
    m_Time += delta;
    // Runs before Emit, so newborn particles are first shown at their birth position with age 0.
    Simulate(delta);
    // The start of the frame is included and its end is not, so as time moves forward one frame
    // alone holds the delay, and a delay of 0 still bursts on the first frame with a positive
    // delta.
    bool burstNow = from <= m_Delay && m_Delay < m_Time && (m_StoppedAt < 0 || m_Delay < m_StoppedAt);
    // The fraction is carried between frames so that low rates still emit. At rate 20 and frames
    // of 0.02 s the debt goes 0.4, 0.8, 1.2: one particle is born on the third frame and 0.2 stays
    // owed.
    m_Owed += m_Rate * EmittingSeconds(from, m_Time);
    float whole = std::floor(m_Owed);
    m_Owed -= whole;
    // Bounded so that a long stall cannot overflow the count; the cap refuses most of them anyway.
    int steady = static_cast<int>(std::min(whole, kMostBornAtOnce));
    Emit((burstNow ? m_Burst : 0) + steady);
    if (!IsAlive()) {
        m_Playing = false;
        m_Particles.clear();
    }
}

void ParticleEffect::Simulate(float delta) {
    for (Particle& particle : m_Particles) {
        particle.age += delta;
        // Velocity changes before position, so gravity already affects this frame's movement;
        // swapping the two would alter every path.
        particle.velocity += m_Gravity * delta;
        particle.position += particle.velocity * delta;
    }
    // Compares with the current lifetime, so changing it also affects particles already in flight.
    std::erase_if(m_Particles, [this](const Particle& particle) { return particle.age >= m_Lifetime; });
}

void ParticleEffect::Emit(int count) {
    const Node* node = GetNode();
    m_Emitted += count;
    // The cap may have been lowered below the number alive, hence the floor at 0. With 250 alive
    // and a cap of 256, a count of 10 gives 6 births.
    int room = std::max(0, m_MaxParticles - static_cast<int>(m_Particles.size()));
    const int born = std::min(count, room);
    if (born == 0)
        return;
    const Matrix4 world = m_WorldSpace && node ? node->WorldMatrix() : Matrix4::Identity();
    for (int i = 0; i < born; ++i) {
        EmissionSample sample = SampleEmission(m_Shape, m_Radius, m_ConeAngle, m_Random);
        Particle particle{sample.position, sample.direction * m_Speed, 0};
        // World-space particles take the node's transform once, at birth, and do not follow it
        // afterwards. Subtracting the translation from the transformed velocity leaves only the
        // node's rotation and scale in it.
        if (m_WorldSpace && node) {
            particle.position = world.TransformPoint(sample.position);
            particle.velocity = world.TransformPoint(particle.velocity) - world.GetTranslation();
        }
        m_Particles.push_back(particle);
    }
}

// Shared by colour and size, so both follow the same ease. A lifetime of 0 or less counts as fully
// aged, which avoids the division.
float ParticleEffect::LifeFraction(float age) const {
    return Evaluate(m_OverLife, m_Lifetime > 0 ? age / m_Lifetime : 1);
}

Color ParticleEffect::ColorAt(float age) const {
    return Mix(m_Color, m_EndColor, LifeFraction(age));
}

// From size 0.2 to 1 with a linear ease, a particle at half its life measures 0.6.
float ParticleEffect::SizeAt(float age) const {
    return m_Size + (m_EndSize - m_Size) * LifeFraction(age);
}

void ParticleEffect::OnEnable() {
    Enabled().push_back(this);
    if (m_PlayOnEnable)
        Play();
}

// Clock and particles are kept, so enabling again without m_PlayOnEnable finds the playback where
// it was left.
void ParticleEffect::OnDisable() {
    std::erase(Enabled(), this);
}

void ParticleEffect::Update() {
    Advance(Time::DeltaTime());
}

// The current values serve as defaults, so a key that is absent leaves its member alone.
void ParticleEffect::LoadSettings(const nlohmann::json& settings) {
    ReadSetting(settings, "delay", m_Delay);
    ReadSetting(settings, "duration", m_Duration);
    ReadSetting(settings, "lifetime", m_Lifetime);
    ReadSetting(settings, "looping", m_Looping);
    ReadSetting(settings, "playOnEnable", m_PlayOnEnable);
    ReadSetting(settings, "color", m_Color);
    // Without an end, a particle keeps its start.
    m_EndColor = m_Color;
    ReadSetting(settings, "endColor", m_EndColor);
    ReadSetting(settings, "size", m_Size);
    // Must stand between the two reads: after the new start size is known, and before an explicit
    // end size replaces it.
    m_EndSize = m_Size;
    ReadSetting(settings, "endSize", m_EndSize);
    m_OverLife = ParseEase(NameSetting(settings, "overLife")).value_or(m_OverLife);
    ReadSetting(settings, "rate", m_Rate);
    ReadSetting(settings, "burst", m_Burst);
    ReadSetting(settings, "maxParticles", m_MaxParticles);
    m_Shape = ParseEmissionShape(NameSetting(settings, "shape")).value_or(m_Shape);
    ReadSetting(settings, "radius", m_Radius);
    ReadSetting(settings, "coneAngle", m_ConeAngle);
    ReadSetting(settings, "speed", m_Speed);
    ReadSetting(settings, "gravity", m_Gravity);
    ReadSetting(settings, "worldSpace", m_WorldSpace);
    // A blend name that ParseBlend does not know keeps the current blend instead of failing the
    // load.
    m_Blend = ParseBlend(NameSetting(settings, "blend")).value_or(m_Blend);
    ReadSetting(settings, "seed", m_Seed);
}

// The keys must match those in LoadSettings. End colour and end size are written even when equal
// to the start, so a loaded effect no longer derives them.
void ParticleEffect::SaveSettings(nlohmann::json& settings) const {
    settings["delay"] = m_Delay;
    settings["duration"] = m_Duration;
    settings["lifetime"] = m_Lifetime;
    settings["looping"] = m_Looping;
    settings["playOnEnable"] = m_PlayOnEnable;
    settings["color"] = m_Color;
    settings["endColor"] = m_EndColor;
    settings["size"] = m_Size;
    settings["endSize"] = m_EndSize;
    settings["overLife"] = EaseName(m_OverLife);
    settings["rate"] = m_Rate;
    settings["burst"] = m_Burst;
    settings["maxParticles"] = m_MaxParticles;
    settings["shape"] = EmissionShapeName(m_Shape);
    settings["radius"] = m_Radius;
    settings["coneAngle"] = m_ConeAngle;
    settings["speed"] = m_Speed;
    settings["gravity"] = m_Gravity;
    settings["worldSpace"] = m_WorldSpace;
    settings["blend"] = BlendName(m_Blend);
    settings["seed"] = m_Seed;
}

} // namespace engine

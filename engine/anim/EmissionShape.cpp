/*
 * Turns a shape into a birth position and a unit direction, drawing its random numbers from the
 * generator the caller passes in, and converts shapes to and from the names used in settings. The
 * shapes take different numbers of draws, so changing the order or count of draws in one changes
 * every later particle of a seeded effect.
 */
#include "engine/anim/EmissionShape.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Indexed by the enum's value, so the order must match EmissionShape: "Cone" is found at 2 and
// cast straight back.
constexpr std::array<const char*, 4> kNames{"Point", "Sphere", "Cone", "Ring"};

// Equal slices of height on a sphere have equal area, so a uniform z gives an even spread without
// bunching at the poles.
Vec3 RandomDirection(ParticleRandom& random) {
    float z = random.Range(-1, 1);
    float angle = random.Range(0, 2 * kPi);
    float planar = std::sqrt(std::max(0.0f, 1 - z * z));
    return {planar * std::cos(angle), planar * std::sin(angle), z};
}

} // namespace

std::optional<EmissionShape> ParseEmissionShape(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i])
            return static_cast<EmissionShape>(i);
    }
    return std::nullopt;
}

const char* EmissionShapeName(EmissionShape shape) {
    // A value outside the enum makes at() throw std::out_of_range.
    return kNames.at(static_cast<size_t>(shape));
}

// A xorshift step; a zero state would stay zero for ever, which is why the constructor swaps seed
// 0 for 1. The top 24 bits fit a float exactly, so the result cannot round up to 1.
float ParticleRandom::Next() {
    m_State ^= m_State << 13;
    m_State ^= m_State >> 17;
    m_State ^= m_State << 5;
    return static_cast<float>(m_State >> 8) / static_cast<float>(1u << 24);
}

EmissionSample SampleEmission(EmissionShape shape, float radius, float coneAngle, ParticleRandom& random) {
    switch (shape) {
    case EmissionShape::Point:
        return {Vec3::Zero(), RandomDirection(random)};
    case EmissionShape::Sphere: {
        Vec3 direction = RandomDirection(random);
        // The cube root spreads the births evenly through the volume rather than at the centre.
        return {direction * (radius * std::cbrt(random.Next())), direction};
    }
    case EmissionShape::Cone: {
        float around = random.Range(0, 2 * kPi);
        // The square root fills the disc evenly. The same value sets the tilt: with a cone angle
        // of 25, a birth halfway to the rim leans 12.5 degrees.
        float spread = std::sqrt(random.Next());
        Vec3 base{std::cos(around) * spread * radius, 0, std::sin(around) * spread * radius};
        float tilt = spread * coneAngle * kPi / 180;
        Vec3 direction{std::cos(around) * std::sin(tilt), std::cos(tilt), std::sin(around) * std::sin(tilt)};
        return {base, direction};
    }
    case EmissionShape::Ring: {
        float around = random.Range(0, 2 * kPi);
        Vec3 outward{std::cos(around), 0, std::sin(around)};
        return {outward * radius, outward};
    }
    }
    return {Vec3::Zero(), Vec3::Up()};
}

} // namespace engine

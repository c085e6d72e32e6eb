#pragma once

#include "engine/math/Vec3.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Where particles are born and which way they fly, in the effect's own space (+Y up).
enum class EmissionShape {
    Point,  // at the centre, every direction
    Sphere, // inside the radius, flying outward from the centre
    Cone,   // from a disc of the radius, up within the angle of the axis
    Ring    // on a circle of the radius in the XZ plane, flying outward along it
};

std::optional<EmissionShape> ParseEmissionShape(std::string_view name);
const char* EmissionShapeName(EmissionShape shape);

// A small seeded generator, so that an effect plays the same way every time (and in tests).
class ParticleRandom {
public:
    explicit ParticleRandom(uint32_t seed = 1) : m_State(seed ? seed : 1) {}
    // Uniform in [0, 1).
    float Next();
    float Range(float low, float high) { return low + (high - low) * Next(); }

private:
    uint32_t m_State;
};

struct EmissionSample {
    Vec3 position;
    Vec3 direction; // unit length
};

// coneAngle in degrees, from the axis to the rim.
EmissionSample SampleEmission(EmissionShape shape, float radius, float coneAngle, ParticleRandom& random);

} // namespace engine

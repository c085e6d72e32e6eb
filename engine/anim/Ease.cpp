/*
 * Turns linear progress into eased progress with one formula per curve, and converts curves to and
 * from their names. Evaluate clamps its input, so times outside the move give its end values,
 * although the Back and Elastic curves leave 0..1 on the way. kNames and the enum are tied by
 * position, so a new curve needs its name at the matching index.
 */
#include "engine/anim/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    // Four parabolas that meet at 1: the first hits it at t = 1/2.75, and the next three dip to
    // 0.75, 0.9375 and 0.984375 between bounces. The last ends on 1 at t = 1.
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

constexpr std::array<const char*, 16> kNames{
    "Linear",   "InSine",     "OutSine", "InOutSine", "InQuad",    "OutQuad",   "InOutQuad",  "InCubic",
    "OutCubic", "InOutCubic", "InBack",  "OutBack",   "InOutBack", "OutBounce", "OutElastic", "InExpo"};

} // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        // Both halves give 0.5 at the middle, so the curve has no step there.
        return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InBack:
        // Dips below 0 first: t = 0.5 gives about -0.09.
        return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
        return 1 + (kBack + 1) * std::pow(t - 1, 3.0f) + kBack * std::pow(t - 1, 2.0f);
    case Ease::InOutBack: {
        constexpr float c = kBack * 1.525f;
        return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                        : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::OutElastic:
        // The formula would end near 1.0005, so the ends are returned exactly.
        if (t == 0 || t == 1)
            return t;
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InExpo:
        // The plain curve starts at 2^-10, not 0: pinned so that a move begins where it stands.
        return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
    // The match is exact, including case.
    auto it = std::find(kNames.begin(), kNames.end(), name);
    if (it == kNames.end())
        return std::nullopt;
    return static_cast<Ease>(it - kNames.begin());
}

const char* EaseName(Ease ease) {
    // A value outside the table throws std::out_of_range.
    return kNames.at(static_cast<size_t>(ease));
}

} // namespace engine

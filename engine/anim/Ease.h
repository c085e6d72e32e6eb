#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
    InExpo
};

// The eased progress for a linear progress t in 0..1; every ease gives 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);
std::optional<Ease> ParseEase(std::string_view name);
const char* EaseName(Ease ease);

} // namespace engine

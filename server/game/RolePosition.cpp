/*
 * Turns the client's position text into a map id and three coordinates by cutting it at its
 * separators, and refuses the whole text when one part is not a number from end to end.
 */
#include "server/game/RolePosition.h"

#include <charconv>
#include <cmath>

namespace server {

namespace {

template <class Number> bool ParseNumber(std::string_view text, Number& out) {
    if (text.empty())
        return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character that does not fit, so the end check is what refuses
    // "12a".
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseCoordinate(std::string_view text, float& out) {
    // from_chars accepts "inf" and "nan" for a float, hence the separate test.
    return ParseNumber(text, out) && std::isfinite(out);
}

} // namespace

std::optional<RolePosition> RolePosition::Parse(std::string_view text) {
    if (text.size() > kMaxTextLength)
        return std::nullopt;
    size_t underscore = text.find('_');
    if (underscore == std::string_view::npos)
        return std::nullopt;
    std::string_view coordinates = text.substr(underscore + 1);
    size_t first = coordinates.find(',');
    // Without a first comma second becomes npos too, so one test below covers both; a third comma
    // is refused there as well.
    size_t second = first == std::string_view::npos ? first : coordinates.find(',', first + 1);
    if (second == std::string_view::npos || coordinates.find(',', second + 1) != std::string_view::npos)
        return std::nullopt;
    RolePosition position;
    if (!ParseNumber(text.substr(0, underscore), position.mapId) ||
        !ParseCoordinate(coordinates.substr(0, first), position.x) ||
        !ParseCoordinate(coordinates.substr(first + 1, second - first - 1), position.y) ||
        !ParseCoordinate(coordinates.substr(second + 1), position.z))
        return std::nullopt;
    return position;
}

} // namespace server

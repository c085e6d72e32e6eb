#pragma once

#include <string>

// Why a request was not sent, and how the player is told: a floating tip, a click-to-close box, or
// nothing at all (an action that does not apply).
struct LocalRefusal {
    enum class Kind { Silent, Tip, ClickTip };

    Kind kind = Kind::Silent;
    std::string text;

    static LocalRefusal Tip(std::string text) { return {Kind::Tip, std::move(text)}; }
    static LocalRefusal ClickTip(std::string text) { return {Kind::ClickTip, std::move(text)}; }

    // Shows the refusal the way its kind says.
    void Show() const;
    bool operator==(const LocalRefusal&) const = default;
};

#pragma once

#include "app/startup/AutoplayScreens.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A goal autoplay plays once the world is reached ("world" itself has none). Each goal is a class
// of its own file, made by MakeAutoplayGoal; it acts through the same screens a player uses.
class AutoplayGoal {
public:
    // What a goal sees each frame: the screens, the tips that appeared since the last frame, the
    // seconds since the goal began, and how to print a step, succeed or fail.
    struct Context {
        AutoplayScreens& screens;
        const std::vector<std::string>& newTips;
        double elapsed;
        std::function<void(const std::string&)> print;
        std::function<void(const std::string&)> succeed;
        std::function<void(const std::string&)> fail;

        // The context of a goal played inside this one: the same screens and time, its lines
        // printed after `lineStart`, its end told to `innerSucceed` and `innerFail`.
        Context Inner(const std::string& lineStart, std::function<void(const std::string&)> innerSucceed,
                      std::function<void(const std::string&)> innerFail) const {
            return {screens,
                    newTips,
                    elapsed,
                    [outer = print, lineStart](const std::string& line) { outer(lineStart + line); },
                    std::move(innerSucceed),
                    std::move(innerFail)};
        }
    };

    virtual ~AutoplayGoal() = default;
    // Called once per frame until the goal succeeds or fails; the driver's timeout still applies.
    virtual void Tick(Context& context) = 0;
    // Describes the current step for the timeout message.
    virtual std::string Describe() const = 0;
};

// Every goal the command line accepts, "world" first.
const std::vector<std::string>& AutoplayGoalNames();
// The goal played after the world; none for "world" or an unknown name.
std::unique_ptr<AutoplayGoal> MakeAutoplayGoal(std::string_view name);

/*
 * Turns the argument list into ClientOptions or a refusal text. Parse walks the arguments once,
 * handles help, headless and autoplay itself, and passes every option that takes a value to
 * ApplyValue, which checks it through the small parsers. The parsers write their result only after
 * the whole text has passed. Rules that involve two options are checked after the loop, so the
 * order of the arguments does not matter to them.
 */
#include "app/startup/ClientCommandLine.h"

#include "app/startup/AutoplayGoal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace {

// A name missing here is refused as unknown. A new entry also needs its branch in ApplyValue,
// which otherwise accepts the option and ignores its value.
const std::set<std::string> kValueOptions = {"--server", "--account", "--password", "--timeout",
                                             "--data",   "--lang",    "--fps",      "--starting-stock"};

// The usage follows the reason. The last field is false here and true only for a request for help.
ClientCommandLineResult Refuse(const std::string& reason) {
    return {std::nullopt, reason + "\n" + ClientCommandLine::Usage(), false};
}

bool ParsePort(std::string_view text, uint16_t& port) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters, as in "80x". The value is held in an unsigned, so
    // 65536 is caught here instead of wrapping to 0 in the cast below.
    if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535)
        return false;
    port = static_cast<uint16_t>(value);
    return true;
}

// HOST, HOST:PORT, a bare IPv6 address, or [IPV6]:PORT.
bool ParseServer(const std::string& text, ClientOptions& options) {
    // Three forms, traced: "[::1]:7000" gives host ::1 and port 7000; "localhost:7000" has a
    // single colon and is split there; "::1" has its first and last colon at different places, so
    // it stays whole and keeps the default port.
    std::string host = text;
    uint16_t port = ClientOptions::kDefaultPort;
    if (text.starts_with('[')) {
        size_t close = text.find(']');
        if (close == std::string::npos)
            return false;
        host = text.substr(1, close - 1);
        std::string_view rest = std::string_view(text).substr(close + 1);
        // After the bracket comes either nothing or a colon and a valid port; "[::1]7000" is
        // refused.
        if (!rest.empty() && (rest.front() != ':' || !ParsePort(rest.substr(1), port)))
            return false;
    } else if (size_t colon = text.find(':'); colon != std::string::npos && colon == text.rfind(':')) {
        host = text.substr(0, colon);
        if (!ParsePort(std::string_view(text).substr(colon + 1), port))
            return false;
    }
    // Catches "[]", ":7000" and an empty text.
    if (host.empty())
        return false;
    options.serverHost = host;
    options.serverPort = port;
    return true;
}

bool ParseTimeout(const std::string& text, float& seconds) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", so the finite check is needed besides the sign check.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0)
        return false;
    seconds = value;
    return true;
}

// A whole number of frames per second; 0 lifts the cap.
bool ParseFramesPerSecond(const std::string& text, int& framesPerSecond) {
    // Signed, so that "-5" is read as a number and then refused by the range check, while 0
    // passes.
    int value = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > ClientOptions::kMostFramesPerSecond)
        return false;
    framesPerSecond = value;
    return true;
}

// Returns the refusal text, or nothing when the value was taken. The name matches at most one of
// the option names below, so the order of the tests is free.
std::optional<std::string> ApplyValue(const std::string& name, const std::string& value,
                                      ClientOptions& options) {
    if (name == "--server" && !ParseServer(value, options))
        return "--server wants HOST or HOST:PORT, got " + value;
    if (name == "--timeout" && !ParseTimeout(value, options.timeoutSeconds))
        return "--timeout wants a positive number of seconds, got " + value;
    if (name == "--fps") {
        int framesPerSecond = 0;
        if (!ParseFramesPerSecond(value, framesPerSecond))
            return "--fps wants a whole number of frames per second from 0 to 1000, got " + value;
        options.framesPerSecond = framesPerSecond;
    }
    if (name == "--lang") {
        if (value != "zh" && value != "en")
            return "--lang wants zh or en, got " + value;
        options.language = value;
    }
    if (name == "--account")
        options.account = value;
    if (name == "--password")
        options.password = value;
    if (name == "--data")
        options.dataDir = value;
    if (name == "--starting-stock")
        options.startingStockFile = value;
    return std::nullopt;
}

} // namespace

std::string ClientCommandLine::Usage() {
    std::string goals;
    // The list comes from the same names Parse checks against, so the help text and the accepted
    // goals cannot drift apart.
    for (const std::string& goal : AutoplayGoalNames()) {
        if (!goals.empty())
            goals += ", ";
        goals += goal;
    }
    std::string usage =
        "usage: sealbound [--server HOST[:PORT]] [--headless] [--autoplay[=GOAL]]\n"
        "                 [--account NAME --password P] [--timeout S] [--data DIR] [--lang zh|en] [--fps N]\n"
        "                 [--starting-stock FILE]\n"
        "  --server    play against this server (port 11086 by default); without it the bundled\n"
        "              server runs in-process on loopback with its save in the user's data folder\n"
        "  --headless  no window and no sound\n"
        "  --autoplay  play by itself through the screens up to GOAL (default world), one line per step\n"
        "  --account, --password  the account autoplay logs in with (registered when missing)\n"
        "  --timeout   seconds autoplay may take before it gives up (default 120)\n"
        "  --data      the game data folder (default: data beside the program)\n"
        "  --lang      the language of the texts (default: the system's)\n"
        "  --fps       the window's frame cap for this run, 0 for none (default: the FrameRate\n"
        "              preference, else 60)\n"
        "  --starting-stock  the bundled server gives roles created in this run the stock of FILE\n"
        "              (the server's --starting-stock)\n";
    usage += "  autoplay goals: ";
    usage += goals;
    usage += "\n";
    return usage;
}

// Stops at the first argument it has to refuse. An option given twice keeps its last value.
ClientCommandLineResult ClientCommandLine::Parse(const std::vector<std::string>& arguments) {
    ClientOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Help wins over whatever follows it, but a bad argument before it is refused first.
        if (argument == "--help" || argument == "-h")
            return {std::nullopt, Usage(), true};
        if (argument == "--headless") {
            options.headless = true;
            continue;
        }
        if (argument == "--autoplay" || argument.starts_with("--autoplay=")) {
            // 11 is the length of "--autoplay=", so the rest is the goal; the bare option takes
            // the default one.
            options.autoplayGoal = argument == "--autoplay" ? kDefaultGoal : argument.substr(11);
            if (std::ranges::find(AutoplayGoalNames(), options.autoplayGoal) == AutoplayGoalNames().end())
                return Refuse("unknown autoplay goal: " + options.autoplayGoal);
            continue;
        }
        std::string name = argument;
        std::optional<std::string> inlineValue;
        // Splits at the first equals sign, so "--password=a=b" yields the value "a=b". Since
        // headless takes no value, "--headless=1" arrives here too and is refused as unknown.
        if (size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string::npos) {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        if (!kValueOptions.contains(name))
            return Refuse("unknown argument: " + argument);
        // The bound is tested before the next argument is read; an option at the very end has
        // nothing to take.
        if (!inlineValue && (i + 1 == arguments.size() || arguments[i + 1].empty()))
            return Refuse(name + " needs a value");
        // Advancing i consumes the value, so the loop does not read it as an option of its own.
        std::string value = inlineValue ? *inlineValue : arguments[++i];
        // Reached by the inline form with nothing after the equals sign, as in "--data=".
        if (value.empty())
            return Refuse(name + " needs a value");
        if (auto refusal = ApplyValue(name, value, options))
            return Refuse(*refusal);
    }
    // Unequal emptiness means exactly one of the two was given; both or neither passes.
    if (options.account.empty() != options.password.empty())
        return Refuse("--account and --password go together");
    // Has to wait until the loop is over, because --server may come after --starting-stock.
    if (!options.startingStockFile.empty() && !options.HostsServer())
        return Refuse("--starting-stock is for the bundled server, not with --server");
    return {options, {}, false};
}

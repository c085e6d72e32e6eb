/*
 * Turns the argument list into ServerOptions, or into a message with no options. Parse walks name
 * and value pairs, and small converters check the numeric and address values, writing to their
 * target only on success. The first problem ends the parse through Refuse. A repeated option takes
 * its last value, and file and folder names are stored without being looked up.
 */
#include "server/CommandLine.h"

#include <charconv>

namespace server {

namespace {

// Splits at the last colon, because an IPv6 host has colons of its own: "[::1]:11086" gives host
// "::1" and port 11086. A missing host (":80") or port ("host:") is refused, while port 0 passes.
bool ParseListen(const std::string& text, ServerOptions& options) {
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
        return false;
    std::string host = text.substr(0, colon);
    if (host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    const char* first = text.data() + colon + 1;
    const char* last = text.data() + text.size();
    // Parsed wider than the 16 bits it is stored in, so that 70000 fails the range check instead
    // of wrapping to 4464.
    unsigned port = 0;
    auto [end, error] = std::from_chars(first, last, port);
    // The end test refuses trailing text such as "80x", which from_chars would otherwise accept as
    // 80.
    if (error != std::errc() || end != last || port > 65535)
        return false;
    options.listenAddress = host;
    options.port = static_cast<uint16_t>(port);
    return true;
}

// Zero, a sign, trailing text and a number too large for size_t are all refused, and count then
// keeps its default.
bool ParseCount(const std::string& text, size_t& count) {
    const char* last = text.data() + text.size();
    size_t value = 0;
    auto [end, error] = std::from_chars(text.data(), last, value);
    if (error != std::errc() || end != last || value == 0)
        return false;
    count = value;
    return true;
}

// Unlike ParseCount this accepts 0. A negative number parses, as the type is signed, and is then
// refused by range. The optional stays empty unless the option is given, which keeps "not set"
// apart from 0.
bool ParseSeconds(const std::string& text, std::optional<int64_t>& seconds) {
    const char* last = text.data() + text.size();
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), last, value);
    if (error != std::errc() || end != last || value < 0)
        return false;
    seconds = value;
    return true;
}

CommandLineResult Refuse(const std::string& reason) {
    return {std::nullopt, reason + "\n" + CommandLine::Usage(), false};
}

} // namespace

std::string CommandLine::Usage() {
    return "usage: sealbound-server [--listen ADDR:PORT] [--db FILE] [--data DIR] [--max-connections N]\n"
           "                        [--max-per-address N] [--arena-box-seconds N] [--starting-stock FILE]\n"
           "  --listen           address and port to accept players on (default 127.0.0.1:11086)\n"
           "  --db               SQLite save file (default sealbound.db)\n"
           "  --data             game data folder (default data)\n"
           "  --max-connections  connections at once in all (default 4096, kept below the open-file limit)\n"
           "  --max-per-address  connections at once from one address (default 32)\n"
           "  --arena-box-seconds  every arena box unlocks in N seconds (tests, events; default: the\n"
           "                     box item's minutes)\n"
           "  --starting-stock   JSON file of the gold, diamonds, items and monsters every new role gets\n"
           "                     on top of the starter kit (tests, events; default: none)\n";
}

CommandLineResult CommandLine::Parse(const std::vector<std::string>& arguments) {
    ServerOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Help is recognised only where a name is expected: after "--db" the text "--help" is
        // taken as the file name, and an earlier bad argument is refused first.
        if (name == "--help" || name == "-h")
            return {std::nullopt, Usage(), true};
        if (name != "--listen" && name != "--db" && name != "--data" && name != "--max-connections" &&
            name != "--max-per-address" && name != "--arena-box-seconds" && name != "--starting-stock")
            return Refuse("unknown argument: " + name);
        // The bounds test comes first, so that the element after the last is not read.
        if (i + 1 == arguments.size() || arguments[i + 1].empty())
            return Refuse(name + " needs a value");
        // Steps onto the value here; the loop's own increment then moves to the next name.
        const std::string& value = arguments[++i];
        if (name == "--listen" && !ParseListen(value, options))
            return Refuse("--listen wants ADDR:PORT, got " + value);
        if (name == "--db")
            options.dbPath = value;
        if (name == "--max-connections" && !ParseCount(value, options.maxConnections))
            return Refuse("--max-connections wants a count above 0, got " + value);
        if (name == "--max-per-address" && !ParseCount(value, options.maxConnectionsPerAddress))
            return Refuse("--max-per-address wants a count above 0, got " + value);
        if (name == "--arena-box-seconds" && !ParseSeconds(value, options.arenaBoxSeconds))
            return Refuse("--arena-box-seconds wants a count of seconds, got " + value);
        if (name == "--data")
            options.dataDir = value;
        if (name == "--starting-stock")
            options.startingStockFile = value;
    }
    return {options, {}, false};
}

} // namespace server

#pragma once

#include "server/auth/PasswordHasher.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace server {

class Clock;

struct ServerOptions {
    std::string listenAddress = "127.0.0.1";
    uint16_t port = 11086; // 0 picks a free port (tests, the in-process server)
    std::string dbPath = "sealbound.db";
    std::string dataDir = "data";

    PasswordLimits passwordLimits = PasswordLimits::Interactive();
    size_t hashThreads = 2;      // hashes running at once
    size_t hashQueueLimit = 256; // waiting hashes beyond which register and login are refused
    // Registrations from one address: this many at once, then one more each interval.
    int registrationBurst = 10;
    std::chrono::seconds registrationInterval{6};

    std::chrono::seconds idleTimeout{30};
    std::chrono::seconds loginTimeout{60}; // from connecting to logging in
    // Connections beyond these are closed as they come; the total is also kept below the
    // open-file limit.
    size_t maxConnections = 4096;
    size_t maxConnectionsPerAddress = 32;
    size_t maxUnfinishedFrameBytes = 32 << 20; // buffered by half-sent frames over all sessions
    std::chrono::seconds slowFrameTimeout{5};
    int maxFramesPerSecond = 200;
    std::chrono::milliseconds sweepInterval{1000};
    size_t maxQueuedWriteBytes = 1 << 20; // a peer that stops reading is dropped past this

    // The WAL is emptied by a truncating checkpoint once it passes this size.
    int64_t walTruncateBytes = 4 << 20;

    // When set, every arena box unlocks in this many seconds instead of its item's minutes: an
    // operator's setting for tests and events.
    std::optional<int64_t> arenaBoxSeconds;

    // A JSON file of what every new role gets on top of the starter kit (tests, events); empty
    // for none. A file that cannot be used stops the server from starting.
    std::string startingStockFile;

    // The seed of the server's own draws (new monsters, battle seeds); 0 draws one from the system.
    uint32_t randomSeed = 0;

    // Not owned; null means the steady clock.
    const Clock* clock = nullptr;
};

} // namespace server

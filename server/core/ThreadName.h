#pragma once

#include <pthread.h>

namespace server {

// Names the calling thread (at most 15 characters), so that top, perf and the load benchmark
// tell the server's threads apart.
inline void NameThisThread(const char* name) {
    pthread_setname_np(pthread_self(), name);
}

} // namespace server

/*
 * Redirects the standard error descriptor itself into a temporary file, so direct writes by
 * libraries are caught too, and replays the kept lines on destruction.
 */
#include "engine/sdl/StderrSieve.h"

#include <cstdlib>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace engine {

StderrSieve::StderrSieve(std::string dropped) : m_Dropped(std::move(dropped)) {
    std::fflush(stderr);
    m_Held = std::tmpfile();
    m_Saved = m_Held ? dup(STDERR_FILENO) : -1;
    if (m_Saved >= 0 && dup2(fileno(m_Held), STDERR_FILENO) < 0) {
        close(m_Saved);
        m_Saved = -1;
    }
}

StderrSieve::~StderrSieve() {
    if (m_Saved >= 0) {
        // Flushed before the descriptor is restored, so text still buffered lands in the file and
        // is filtered.
        std::fflush(stderr);
        dup2(m_Saved, STDERR_FILENO);
        close(m_Saved);
        std::rewind(m_Held);
        char* line = nullptr;
        size_t capacity = 0;
        while (getline(&line, &capacity, m_Held) > 0) {
            if (std::string_view(line).rfind(m_Dropped, 0) != 0) {
                std::fputs(line, stderr);
            }
        }
        std::free(line);
    }
    if (m_Held) {
        std::fclose(m_Held);
    }
}

} // namespace engine

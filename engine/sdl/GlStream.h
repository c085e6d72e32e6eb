#pragma once

#include <cstddef>

namespace engine {

// Buffers refilled every frame.
namespace GlStream {

// Gives the buffer bound to the target new storage holding these bytes. Mesa's GL thread queues
// an upload only up to a few kilobytes and otherwise waits for the GL thread to drain before
// copying, so larger data goes in as pieces under that size.
void Fill(unsigned target, const void* bytes, std::size_t size);

} // namespace GlStream

} // namespace engine

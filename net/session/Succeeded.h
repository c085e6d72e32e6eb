#pragma once

#include "net/proto/ErrorCodeDefine.h"

#include <cstdint>

// The reply when its code says the server did what was asked, null otherwise. Every reply means
// success by the one code the server sends for it, Code_Success; the other codes only tell
// failures apart.
template <class Reply> const Reply* Succeeded(const Reply& reply) {
    return reply.code == static_cast<int32_t>(ErrorCodeDefine::Code_Success) ? &reply : nullptr;
}

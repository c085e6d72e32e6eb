#pragma once

#include <cstdint>

// Values of the `code` property that opens every server reply.
enum class ErrorCodeDefine : int32_t {
    Code_Error = 0,
    Code_Success = 1,
    Code_HasAccount = 2,
    Code_AccountOrPasswordError = 3,
    Code_HasUserName = 4,
};

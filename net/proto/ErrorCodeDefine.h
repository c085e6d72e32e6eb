#pragma once

#include <cstdint>

// Values of the `code` property that opens every server reply.
enum class ErrorCodeDefine : int32_t {
    Code_Error = 0,
    Code_Success = 1,
    Code_HasAccount = 2,
    Code_AccountOrPasswordError = 3,
    Code_HasUserName = 4,
    // Register and login refused for now: the password work is backed up, or this address
    // registered too often. Clients that do not know it show nothing.
    Code_ServerBusy = 5,
};

#include "net/session/Succeeded.h"
#include "net/proto/ProtoRecords.h"

#include <gtest/gtest.h>

namespace {

struct CodeCase {
    ErrorCodeDefine code;
    bool succeeded;
};

// The server answers a done request with Code_Success alone; every other code is a refusal,
// whatever reply carries it.
TEST(Succeeded, OnlyTheSuccessCodeGivesTheReplyBack) {
    for (const CodeCase& c :
         {CodeCase{ErrorCodeDefine::Code_Error, false}, CodeCase{ErrorCodeDefine::Code_Success, true},
          CodeCase{ErrorCodeDefine::Code_HasAccount, false},
          CodeCase{ErrorCodeDefine::Code_AccountOrPasswordError, false},
          CodeCase{ErrorCodeDefine::Code_HasUserName, false}}) {
        SCOPED_TRACE(static_cast<int32_t>(c.code));
        Register_S2C registered;
        registered.code = static_cast<int32_t>(c.code);
        EXPECT_EQ(Succeeded(registered), c.succeeded ? &registered : nullptr);
        ReleaseMonster_S2C released;
        released.code = static_cast<int32_t>(c.code);
        EXPECT_EQ(Succeeded(released), c.succeeded ? &released : nullptr);
    }
}

} // namespace

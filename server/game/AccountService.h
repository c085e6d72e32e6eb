#pragma once

#include "server/auth/PasswordHasher.h"

#include <asio/io_context.hpp>

#include <cstdint>
#include <memory>
#include <string>

struct Register_C2S;
struct Login_C2S;

namespace server {

class AccountStore;
class BattleService;
class HashWorkerPool;
class MessageRouter;
class RegistrationLimiter;
class RoleStatePusher;
class RoleStore;
class Session;
class SessionRegistry;

struct AccountServiceParts {
    asio::io_context& loop;
    HashWorkerPool& hashing;
    AccountStore& accounts;
    RoleStore& roles;
    SessionRegistry& sessions;
    RoleStatePusher& pusher;
    BattleService& battles;
    RegistrationLimiter& registrations;
    PasswordLimits limits;
};

// Register and login. The password work runs on the hashing pool; its result comes back to the
// event loop, where the account is written and the answer sent.
class AccountService {
public:
    explicit AccountService(const AccountServiceParts& parts) : m(parts) {}

    void Register(MessageRouter& router);

private:
    void OnRegister(Session& session, Register_C2S& request);
    void OnLogin(Session& session, Login_C2S& request);
    void FinishRegister(Session& session, const std::string& account, const std::string& hash);
    void FinishLogin(Session& session, int32_t accountId, const std::string& newHash);
    void KickOtherSession(int32_t accountId);
    // Runs `work` on the pool and `done` on the loop afterwards, if the session still stands.
    bool RunHashJob(Session& session, std::function<std::function<void(Session&)>()> work);

    AccountServiceParts m;
};

} // namespace server

/*
 * Answers registration and login requests. The handlers check the input and the stored accounts,
 * then hand the slow password hashing to a worker pool through RunHashJob, which posts the result
 * back to the event loop. There FinishRegister or FinishLogin changes the stores and sends the
 * answer. The session's authPending flag spans this gap and allows one password job per session at
 * a time. A login also sends any other session of the account off line before it binds the new
 * one.
 */
#include "server/game/AccountService.h"

#include "base/Log.h"
#include "net/proto/ErrorCodeDefine.h"
#include "net/proto/ProtoRecords.h"
#include "server/auth/HashWorkerPool.h"
#include "server/game/BattleService.h"
#include "server/game/RegistrationLimiter.h"
#include "server/game/RoleStatePusher.h"
#include "server/net/MessageRouter.h"
#include "server/net/SessionRegistry.h"
#include "server/storage/AccountStore.h"
#include "server/storage/RoleStore.h"
#include "state/InputRules.h"

#include <asio/post.hpp>

#include <ctime>

namespace server {

namespace {

constexpr int32_t kRegistered = static_cast<int32_t>(ErrorCodeDefine::Code_Success);
constexpr int32_t kAccountExists = static_cast<int32_t>(ErrorCodeDefine::Code_HasAccount);
constexpr int32_t kLoggedIn = static_cast<int32_t>(ErrorCodeDefine::Code_Success);
// The login answer for a wrong account or password is 0, which the client tests for.
constexpr int32_t kWrongAccountOrPassword = 0;
constexpr int32_t kBusy = static_cast<int32_t>(ErrorCodeDefine::Code_ServerBusy);
constexpr int32_t kOffLineLoggedInElsewhere = 1;
constexpr int32_t kUserStateCreateRole = 0;
constexpr int32_t kUserStateNormal = 1;

void AnswerRegister(Session& session, int32_t code) {
    Register_S2C reply;
    reply.code = code;
    Outbox::Send(session, std::move(reply));
}

void AnswerLoginFailed(Session& session, int32_t code = kWrongAccountOrPassword) {
    Login_S2C reply;
    reply.code = code;
    reply.id_info = -1;
    reply.id_fight = -1;
    Outbox::Send(session, std::move(reply));
}

} // namespace

void AccountService::Register(MessageRouter& router) {
    router.On<Register_C2S>(Access::LoggedOut, [this](Session& s, Register_C2S& r) { OnRegister(s, r); });
    router.On<Login_C2S>(Access::LoggedOut, [this](Session& s, Login_C2S& r) { OnLogin(s, r); });
}

// work runs on a pool thread and should touch only what it captured by value; the function it
// returns runs on the loop and may use the session and the stores. False means that a job is
// already pending or that the pool took no more.
bool AccountService::RunHashJob(Session& session, std::function<std::function<void(Session&)>()> work) {
    if (session.authPending)
        return false;
    // A weak pointer, so a waiting job does not keep a disconnected session alive.
    std::weak_ptr<Session> weak = session.weak_from_this();
    bool queued = m.hashing.Submit([&loop = m.loop, weak, work = std::move(work)] {
        std::function<void(Session&)> done = work();
        asio::post(loop, [weak, done = std::move(done)] {
            std::shared_ptr<Session> session = weak.lock();
            // The session may have gone while the hash was computed; the result is then dropped,
            // and no account is created or logged in.
            if (!session || !session->IsOpen() || session->IsClosing())
                return;
            session->authPending = false;
            done(*session);
        });
    });
    // Set after Submit, which works as long as this method runs on the loop's own thread: the
    // posted completion cannot clear the flag before this line has set it.
    session.authPending = queued;
    return queued;
}

void AccountService::OnRegister(Session& session, Register_C2S& request) {
    std::string account = request.userData ? request.userData->userAccount.value_or("") : "";
    std::string password = request.userData ? request.userData->userPassword.value_or("") : "";
    if (!InputRules::IsValidAccountName(account) || !InputRules::IsValidPassword(password)) {
        AnswerRegister(session, 0);
        return;
    }
    // Spares the cost of a hash for a name already taken. It does not settle the matter, as Create
    // decides again once the hash is ready.
    if (m.accounts.FindByName(account)) {
        AnswerRegister(session, kAccountExists);
        return;
    }
    // A session with a job pending skips the limiter: RunHashJob will refuse it anyway, so it
    // should not use up the address's allowance.
    if (!session.authPending && !m.registrations.Allow(session.PeerAddress())) {
        AnswerRegister(session, kBusy);
        return;
    }
    PasswordLimits limits = m.limits;
    bool queued = RunHashJob(session, [this, account, password, limits]() -> std::function<void(Session&)> {
        std::optional<std::string> hash = PasswordHasher::Hash(password, limits);
        return [this, account, hash](Session& session) {
            if (!hash) {
                Log::Error("password hashing failed for a new account");
                AnswerRegister(session, 0);
                return;
            }
            FinishRegister(session, account, *hash);
        };
    });
    // A session already waiting for its password job is refused; a full backlog makes the server busy.
    if (!queued)
        AnswerRegister(session, session.authPending ? 0 : kBusy);
}

void AccountService::FinishRegister(Session& session, const std::string& account, const std::string& hash) {
    // Another session may have registered the same name while this hash was being computed, so a
    // failure here is answered as an existing account.
    if (!m.accounts.Create(account, hash, std::time(nullptr))) {
        AnswerRegister(session, kAccountExists);
        return;
    }
    Log::Info("account registered: " + account);
    AnswerRegister(session, kRegistered);
}

void AccountService::OnLogin(Session& session, Login_C2S& request) {
    std::string account = request.account.value_or("");
    std::string password = request.password.value_or("");
    std::optional<AccountRecord> record;
    // Input that fails these tests leaves record empty and gets the same answer as an unknown
    // account or a wrong password.
    if (InputRules::IsValidAccountName(account) && !password.empty() && password.size() <= 64)
        record = m.accounts.FindByName(account);
    if (!record) {
        AnswerLoginFailed(session);
        return;
    }
    PasswordLimits limits = m.limits;
    // The id and the hash are copied out, so the worker needs neither the record nor the account
    // store.
    int32_t accountId = record->id;
    std::string stored = record->passwordHash;
    bool queued =
        RunHashJob(session, [this, accountId, stored, password, limits]() -> std::function<void(Session&)> {
            if (!PasswordHasher::Verify(stored, password))
                return [](Session& session) { AnswerLoginFailed(session); };
            std::string newHash;
            // Only a login has the plain password at hand to hash it under the current limits. If
            // that hashing fails, newHash stays empty, the stored hash is kept and the login still
            // succeeds.
            if (PasswordHasher::NeedsRehash(stored, limits))
                newHash = PasswordHasher::Hash(password, limits).value_or("");
            return [this, accountId, newHash](Session& session) { FinishLogin(session, accountId, newHash); };
        });
    if (!queued)
        AnswerLoginFailed(session, session.authPending ? kWrongAccountOrPassword : kBusy);
}

void AccountService::KickOtherSession(int32_t accountId) {
    Session* other = m.sessions.LoggedIn(accountId);
    if (!other)
        return;
    OffLine_S2C notice;
    notice.code = static_cast<int32_t>(ErrorCodeDefine::Code_Success);
    notice.type = kOffLineLoggedInElsewhere;
    Outbox::Send(*other, std::move(notice));
    // Unbound right away, because the close waits for the notice to be flushed and the account
    // must be free for the new session before that.
    m.sessions.UnbindLogin(*other);
    other->CloseAfterFlush();
    Log::Info("account " + std::to_string(accountId) + " logged in elsewhere; session " +
              std::to_string(other->Id()) + " sent off line");
}

void AccountService::FinishLogin(Session& session, int32_t accountId, const std::string& newHash) {
    // The router checked access before the hash job; this checks the session again now that the
    // job is done.
    if (session.accountId != -1) {
        AnswerLoginFailed(session);
        return;
    }
    // Has to come before BindLogin: afterwards the lookup by account would find the new session
    // and close that one.
    KickOtherSession(accountId);
    if (!newHash.empty())
        m.accounts.UpdateHash(accountId, newHash);
    m.accounts.RecordLogin(accountId, std::time(nullptr));
    m.sessions.BindLogin(accountId, session);

    bool hasRole = m.roles.Exists(accountId);
    Login_S2C reply;
    reply.code = kLoggedIn;
    reply.id_info = accountId;
    reply.userState = hasRole ? kUserStateNormal : kUserStateCreateRole;
    reply.id_fight = hasRole ? m.battles.UnfinishedBattleOf(accountId) : -1;
    Outbox::Send(session, std::move(reply));
    // Pushed after the login answer, so the client learns its id and state before the role data
    // arrives. An account without a role has nothing to push.
    if (hasRole)
        m.pusher.PushAll(session, accountId, m.battles.SpentInBattle(accountId));
}

} // namespace server

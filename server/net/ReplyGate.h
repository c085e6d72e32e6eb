#pragma once

#include <memory>
#include <string>
#include <vector>

namespace server {

class Session;

// Keeps the frames sent while a group of changes waits for its commit, so that no answer leaves
// before what it acknowledges is in the save. Event loop only.
class ReplyGate {
public:
    // From now on sessions hold what they send.
    void Close() { m_Closed = true; }
    bool IsClosed() const { return m_Closed; }
    // A session that holds frames; named once per closing.
    void Enlist(std::shared_ptr<Session> session);
    // The commit succeeded: every held frame goes out, in the order it was sent.
    void Open();
    // The commit failed: the held frames are dropped and their sessions closed, since each may have
    // seen a change that is not in the save.
    void Discard(const std::string& reason);

private:
    bool m_Closed = false;
    std::vector<std::shared_ptr<Session>> m_Holding;
};

} // namespace server

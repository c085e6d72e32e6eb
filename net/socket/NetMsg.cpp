/*
 * Routes received envelopes to the handlers registered for their id and passes outgoing records on
 * to the socket client. The static table is shared by registration and dispatch without a lock, so
 * both belong on one thread. Records are lent to handlers as raw pointers and stay owned by the
 * envelope.
 */
#include "net/socket/NetMsg.h"

#include "base/Log.h"
#include "net/socket/SocketClint.h"

#include <algorithm>
#include <string>

std::map<ProtoDefine, NetMsg::HandlerList> NetMsg::m_EventTable;

void NetMsg::DispatcherMsg(const NetMsgData* envelope) {
    if (!envelope)
        return;
    auto it = m_EventTable.find(static_cast<ProtoDefine>(envelope->ProtoId));
    if (it == m_EventTable.end())
        return;
    // A copy, so that a handler may add or remove handlers while the message is dispatched. Most ids
    // have one handler, held without copying the list.
    if (it->second.size() == 1) {
        // Holding the pointer keeps the handler alive if it removes itself during its own call.
        const std::shared_ptr<const NetCallBack> only = it->second.front();
        (*only)(envelope->ProtoData.get());
        return;
    }
    // A handler removed during this round is still called; one added waits for the next message.
    HandlerList handlers = it->second;
    for (const auto& handler : handlers)
        (*handler)(envelope->ProtoData.get());
}

void NetMsg::SendMsg(ProtoDefine id, std::unique_ptr<IProtoRecord> record) {
    SocketClint::Instance().SendMsg(id, std::move(record));
}

void NetMsg::LogRefused(ProtoDefine id, std::string_view expected, const IProtoRecord* record) {
    const std::string got = record ? "a " + std::string(record->TypeName()) : std::string("no record");
    Log::Error("message " + std::to_string(static_cast<int>(id)) + " carries " + got + ", not a " +
               std::string(expected) + "; not handled");
}

void NetMsg::Add(ProtoDefine id, NetCallBack handler) {
    m_EventTable[id].push_back(std::make_shared<const NetCallBack>(std::move(handler)));
}

void NetMsg::Remove(ProtoDefine id, const EventCallbackId& handler) {
    auto it = m_EventTable.find(id);
    if (it == m_EventTable.end())
        return;
    HandlerList& handlers = it->second;
    auto latest = std::find_if(handlers.rbegin(), handlers.rend(),
                               [&handler](const auto& added) { return added->Id() == handler; });
    // A reverse iterator's base is one past its element, hence the step. Removing A from A, B, A
    // erases the last and leaves A, B.
    if (latest != handlers.rend())
        handlers.erase(std::next(latest).base());
    // HasListeners tests for the key alone, so an empty list must not stay.
    if (handlers.empty())
        m_EventTable.erase(it);
}

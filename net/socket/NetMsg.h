#pragma once

#include "base/EventCallback.h"
#include "net/proto/IProtoRecord.h"
#include "net/proto/NetMsgData.h"
#include "net/proto/ProtoDefine.h"

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

// A message handler as the registry keeps it. The record belongs to the envelope and lives for the
// call only; it is null when the id has no decoder. Handlers are known by target and member
// function (or by owner), so a handler built anew removes the one added.
class NetCallBack {
public:
    using Function = std::function<void(IProtoRecord*)>;

    NetCallBack(const EventCallbackId& id, Function function) : m_Id(id), m_Function(std::move(function)) {}

    const EventCallbackId& Id() const { return m_Id; }
    void operator()(IProtoRecord* record) const { m_Function(record); }

private:
    EventCallbackId m_Id;
    Function m_Function;
};

// The handler registry by message id and the one entry point for sending. Main thread only.
class NetMsg {
public:
    // A handler of one message: the id is the record's, and the handler gets the record itself.
    // An envelope of the id without a record, or with a record of another type, is logged and
    // reaches no typed handler; neither comes off the wire, where every id decodes to its record.
    template <class Record, class Target>
    static void ListenerMsg(Target* target, void (Target::*handler)(const Record&)) {
        Add(Record::Id,
            NetCallBack(EventCallbackId::Of(target, handler), [target, handler](IProtoRecord* record) {
                if (const Record* typed = Typed<Record>(record))
                    (target->*handler)(*typed);
            }));
    }
    template <class Record, class Target>
    static void RemoveListenerMsg(Target* target, void (Target::*handler)(const Record&)) {
        Remove(Record::Id, EventCallbackId::Of(target, handler));
    }

    // Handlers of any record of an id, null included; for tools and tests that look at the traffic.
    template <class Target>
    static void ListenerMsg(ProtoDefine id, Target* target, void (Target::*handler)(IProtoRecord*)) {
        Add(id, NetCallBack(EventCallbackId::Of(target, handler),
                            [target, handler](IProtoRecord* record) { (target->*handler)(record); }));
    }
    static void ListenerMsg(ProtoDefine id, const void* owner, NetCallBack::Function handler) {
        Add(id, NetCallBack(EventCallbackId::OfOwner(owner), std::move(handler)));
    }

    template <class Target>
    static void RemoveListenerMsg(ProtoDefine id, Target* target, void (Target::*handler)(IProtoRecord*)) {
        Remove(id, EventCallbackId::Of(target, handler));
    }
    static void RemoveListenerMsg(ProtoDefine id, const void* owner) {
        Remove(id, EventCallbackId::OfOwner(owner));
    }

    // Calls the id's handlers in the order they were added; an id nobody handles is ignored.
    static void DispatcherMsg(const NetMsgData* envelope);
    // Hands the record to the socket client; the sender does not touch it again.
    static void SendMsg(ProtoDefine id, std::unique_ptr<IProtoRecord> record);

    static bool HasListeners(ProtoDefine id) { return m_EventTable.contains(id); }
    // Forgets every handler; for test fixtures.
    static void Reset() { m_EventTable.clear(); }

private:
    using HandlerList = std::vector<std::shared_ptr<const NetCallBack>>;

    template <class Record> static const Record* Typed(const IProtoRecord* record) {
        const Record* typed = RecordCast<Record>(record);
        if (!typed)
            LogRefused(Record::Id, Record::RecordName, record);
        return typed;
    }
    static void LogRefused(ProtoDefine id, std::string_view expected, const IProtoRecord* record);

    static void Add(ProtoDefine id, NetCallBack handler);
    static void Remove(ProtoDefine id, const EventCallbackId& handler);

    static std::map<ProtoDefine, HandlerList> m_EventTable;
};

#pragma once

#include "net/proto/IProtoRecord.h"

#include <cstdint>
#include <memory>

namespace server {

class Session;

// Packs records into frames for a session.
class Outbox {
public:
    static void Send(Session& session, uint16_t id, std::unique_ptr<IProtoRecord> record);

    template <class Record> static void Send(Session& session, Record record) {
        Send(session, static_cast<uint16_t>(Record::Id), std::make_unique<Record>(std::move(record)));
    }

    // The reply of a refused request: the request's answer message with every field at its
    // default, so its code is 0 (Code_Error). Requests without an answer message get nothing.
    static void SendRefusal(Session& session, uint16_t requestId);
};

} // namespace server

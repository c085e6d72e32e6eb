#pragma once

#include "net/proto/IProtoRecord.h"
#include "net/proto/NetMsgData.h"
#include "net/proto/ProtoRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A protocol client over a real loopback socket. Every read waits at most a few seconds, so a
// server that fails to answer fails the test instead of hanging it.
class TestClient {
public:
    // `from` is a loopback address to connect from (127.0.0.1 when null).
    explicit TestClient(uint16_t port, const char* from = nullptr);
    ~TestClient();
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    void SendRaw(std::span<const uint8_t> bytes);
    void Send(uint16_t id, std::unique_ptr<IProtoRecord> record);
    template <class Record> void Send(Record record) {
        Send(static_cast<uint16_t>(Record::Id), std::make_unique<Record>(std::move(record)));
    }

    // The next frame; null when the connection closed or nothing came in time.
    std::unique_ptr<NetMsgData> Receive();
    // The next frame, which must be a Record; empty (with a test failure) otherwise.
    template <class Record> std::optional<Record> Expect() {
        std::unique_ptr<NetMsgData> message = Receive();
        if (!message) {
            ADD_FAILURE() << "expected " << Record::RecordName << ", the connection gave nothing";
            return std::nullopt;
        }
        Record* record = RecordCast<Record>(message->ProtoData.get());
        if (!record) {
            ADD_FAILURE() << "expected " << Record::RecordName << ", got message " << message->ProtoId;
            return std::nullopt;
        }
        return *record;
    }
    // True when the server closes the connection (frames still arriving are skipped).
    bool WaitForClose();
    void Shutdown();

    // Session steps; each checks the answer it expects.
    void Handshake();
    int32_t Register(const std::string& account, const std::string& password);
    Login_S2C Login(const std::string& account, const std::string& password);
    int32_t CreateRole(int32_t idInfo, const std::string& name, int32_t species);
    // Handshake, register, login; returns the role id.
    int32_t Enter(const std::string& account, const std::string& password);

private:
    bool ReadExactly(uint8_t* out, size_t size);

    int m_Socket = -1;
};

// The six records the server pushes after a login and after a change of everything.
struct RoleSnapshot {
    GetInfo_S2C info;
    GetListUserMonster_S2C monsters;
    GetAllItem_S2C items;
    GetOtherInfo_S2C other;
    GetArenaData_S2C arena;
    GetAllMissionInfo_S2C missions;

    static std::optional<RoleSnapshot> Read(TestClient& client);
    bool operator==(const RoleSnapshot&) const = default;
};

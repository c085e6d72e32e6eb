#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

namespace server {

class ConnectionCaps;

// One admitted connection; gives its place back when it goes.
class ConnectionSlot {
public:
    ConnectionSlot() = default;
    ConnectionSlot(std::shared_ptr<ConnectionCaps> caps, std::string address);
    ~ConnectionSlot() { Release(); }
    ConnectionSlot(ConnectionSlot&& other) noexcept = default;
    ConnectionSlot& operator=(ConnectionSlot&& other) noexcept;
    ConnectionSlot(const ConnectionSlot&) = delete;
    ConnectionSlot& operator=(const ConnectionSlot&) = delete;

    bool IsHeld() const { return m_Caps != nullptr; }
    // The peer's address; kept after the release.
    const std::string& Address() const { return m_Address; }
    void Release();

private:
    std::shared_ptr<ConnectionCaps> m_Caps;
    std::string m_Address;
};

// How many connections stand, in all and per peer address, against the caps an operator sets.
// Event loop only.
class ConnectionCaps : public std::enable_shared_from_this<ConnectionCaps> {
public:
    ConnectionCaps(size_t total, size_t perAddress) : m_Total(total), m_PerAddress(perAddress) {}

    // An empty slot when either cap is reached.
    ConnectionSlot Admit(const std::string& address);
    size_t Count() const { return m_Count; }

private:
    friend class ConnectionSlot;
    void Leave(const std::string& address);

    size_t m_Total;
    size_t m_PerAddress;
    size_t m_Count = 0;
    std::unordered_map<std::string, size_t> m_ByAddress;
};

} // namespace server

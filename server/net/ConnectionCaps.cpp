/*
 * Admit counts a connection in total and for its address and hands out a slot; releasing the slot
 * undoes both counts through Leave. A held slot shares ownership of the caps, so they outlive it.
 */
#include "server/net/ConnectionCaps.h"

#include <utility>

namespace server {

ConnectionSlot::ConnectionSlot(std::shared_ptr<ConnectionCaps> caps, std::string address)
    : m_Caps(std::move(caps)), m_Address(std::move(address)) {}

ConnectionSlot& ConnectionSlot::operator=(ConnectionSlot&& other) noexcept {
    if (this != &other) {
        Release();
        m_Caps = std::move(other.m_Caps);
        m_Address = std::move(other.m_Address);
    }
    return *this;
}

void ConnectionSlot::Release() {
    // Emptying m_Caps first makes a second Release, such as the destructor's, harmless.
    if (m_Caps)
        std::exchange(m_Caps, nullptr)->Leave(m_Address);
}

ConnectionSlot ConnectionCaps::Admit(const std::string& address) {
    size_t& fromAddress = m_ByAddress[address];
    if (m_Count >= m_Total || fromAddress >= m_PerAddress) {
        // The lookup above created an entry for a new address; a refusal removes it again.
        if (fromAddress == 0)
            m_ByAddress.erase(address);
        return {};
    }
    ++fromAddress;
    ++m_Count;
    return ConnectionSlot(shared_from_this(), address);
}

void ConnectionCaps::Leave(const std::string& address) {
    --m_Count;
    auto found = m_ByAddress.find(address);
    if (found != m_ByAddress.end() && --found->second == 0)
        m_ByAddress.erase(found);
}

} // namespace server

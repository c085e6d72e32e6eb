/*
 * Keeps one RoleRecords per held role; holding a role again keeps what was already read.
 */
#include "server/storage/HeldRoles.h"

namespace server {

void HeldRoles::Hold(int32_t roleId) {
    m_Roles.try_emplace(roleId);
}

void HeldRoles::Release(int32_t roleId) {
    m_Roles.erase(roleId);
}

RoleRecords* HeldRoles::Find(int32_t roleId) {
    auto found = m_Roles.find(roleId);
    return found == m_Roles.end() ? nullptr : &found->second;
}

// The record is emptied in place, so the role stays held and pointers to its record stay valid.
void HeldRoles::Forget(int32_t roleId) {
    if (RoleRecords* records = Find(roleId))
        *records = RoleRecords();
}

} // namespace server

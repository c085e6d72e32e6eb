/*
 * Walks an agent over a navigation mesh. Warp puts it on the mesh, SetDestination asks for a path
 * of corners, and each Update spends speed times time along them, then turns and checks for
 * arrival. Position is taken from the mesh location after each change, so the two must be set
 * together.
 */
#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float ArrivalTolerance = 1e-3f;

// The result runs from -180 up to but not including 180: 270 becomes 450, then 90, then -90.
float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    return degrees < 0.0f ? degrees + 180.0f : degrees - 180.0f;
}

} // namespace

bool NavAgent::Warp(Vec3 position) {
    float across = std::max(4.0f * m_Radius, 1.0f);
    std::optional<NavLocation> location =
        m_Mesh.NearestLocation(position, {across, m_Mesh.Settings().agentHeight, across});
    // The old path goes even when no location is found; position and location then stay.
    ResetPath();
    if (!location) {
        return false;
    }
    m_Location = location;
    m_Position = location->position;
    return true;
}

void NavAgent::Move(Vec3 offset) {
    if (!m_Location) {
        return;
    }
    m_Location = m_Mesh.MoveAlongSurface(*m_Location, m_Position + offset);
    m_Position = m_Location->position;
}

bool NavAgent::SetDestination(Vec3 destination) {
    // Cleared first, so a failed request leaves the agent without a path, not on the old one.
    ResetPath();
    if (!m_Location) {
        return false;
    }
    std::optional<NavLocation> end = m_Mesh.NearestLocation(destination);
    std::optional<std::vector<Vec3>> corners = end ? m_Mesh.FindPath(*m_Location, *end) : std::nullopt;
    if (!corners) {
        return false;
    }
    m_Corners = std::move(*corners);
    m_NextCorner = 1;
    return true;
}

std::optional<Vec3> NavAgent::Destination() const {
    if (!HasPath()) {
        return std::nullopt;
    }
    return m_Corners.back();
}

std::vector<Vec3> NavAgent::RemainingCorners() const {
    if (!HasPath()) {
        return {};
    }
    return std::vector<Vec3>(m_Corners.begin() + static_cast<std::ptrdiff_t>(m_NextCorner), m_Corners.end());
}

// Length along the corners, not straight to the end; 0 without a path.
float NavAgent::RemainingDistance() const {
    float distance = 0.0f;
    Vec3 from = m_Position;
    for (size_t i = m_NextCorner; i < m_Corners.size(); ++i) {
        distance += Vec3::Distance(from, m_Corners[i]);
        from = m_Corners[i];
    }
    return distance;
}

void NavAgent::ResetPath() {
    m_Corners.clear();
    m_NextCorner = 0;
}

void NavAgent::Update(float deltaTime) {
    if (m_Stopped || !HasPath() || !m_Location) {
        return;
    }
    float budget = m_Speed * deltaTime;
    Vec3 heading;
    // One update can pass several corners: with a budget of 2, a corner 0.5 away leaves 1.5 for
    // the next leg.
    while (budget > 0.0f && m_NextCorner < m_Corners.size()) {
        // Holds back the stopping distance: 5 left and 4.5 to keep allow 0.5.
        float allowed = std::min(budget, RemainingDistance() - m_StoppingDistance);
        if (allowed <= 0.0f) {
            break;
        }
        Vec3 toCorner = m_Corners[m_NextCorner] - m_Position;
        float distance = toCorner.Length();
        heading = toCorner;
        // A corner at distance 0 takes this branch, so the division below has no zero divisor.
        if (distance <= allowed) {
            m_Location = m_Mesh.MoveAlongSurface(*m_Location, m_Corners[m_NextCorner]);
            ++m_NextCorner;
            budget -= distance;
        } else {
            m_Location = m_Mesh.MoveAlongSurface(*m_Location, m_Position + toCorner * (allowed / distance));
            budget = 0.0f;
        }
        m_Position = m_Location->position;
    }
    TurnTowards(heading, deltaTime);
    ArriveIfClose();
}

void NavAgent::TurnTowards(Vec3 direction, float deltaTime) {
    if (std::hypot(direction.x, direction.z) < 1e-6f) {
        return;
    }
    // Yaw 0 faces +z and 90 faces +x.
    float wanted = std::atan2(direction.x, direction.z) * 180.0f / std::numbers::pi_v<float>;
    // Takes the shorter way: from 170 to -170 is -340, wrapped to 20.
    float turn = WrapDegrees(wanted - m_Yaw);
    float most = m_TurningSpeed * deltaTime;
    m_Yaw = WrapDegrees(m_Yaw + std::clamp(turn, -most, most));
}

void NavAgent::ArriveIfClose() {
    // Rounding can leave the agent just outside the stopping distance; without the tolerance the
    // path would then linger.
    if (m_NextCorner >= m_Corners.size() || RemainingDistance() <= m_StoppingDistance + ArrivalTolerance) {
        ResetPath();
    }
}

} // namespace engine

#pragma once

#include "engine/math/Vec3.h"
#include "engine/nav/NavMesh.h"

#include <optional>
#include <vector>

namespace engine {

// An agent walking on a navigation mesh: placed, moved by offsets that slide along walls, or sent
// to a destination whose path it follows at its speed, turning at its turning speed. It never
// leaves the mesh. Stepped by the caller with the frame time.
class NavAgent {
public:
    explicit NavAgent(const NavMesh& mesh) : m_Mesh(mesh) {}

    float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    // Degrees per second.
    float TurningSpeed() const { return m_TurningSpeed; }
    void SetTurningSpeed(float degreesPerSecond) { m_TurningSpeed = degreesPerSecond; }
    // The agent stops following its path this far from the destination.
    float StoppingDistance() const { return m_StoppingDistance; }
    void SetStoppingDistance(float distance) { m_StoppingDistance = distance; }
    // The walls keep the radius the mesh was built for; this one widens the search for the mesh
    // when the agent is placed.
    float Radius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }

    bool IsOnMesh() const { return m_Location.has_value(); }
    Vec3 Position() const { return m_Position; }
    // Degrees about the vertical axis; 0 faces +z, 90 faces +x.
    float Yaw() const { return m_Yaw; }
    void SetYaw(float degrees) { m_Yaw = degrees; }

    // Puts the agent on the mesh point nearest the position and drops its path; false when the
    // mesh is nowhere near.
    bool Warp(Vec3 position);
    // Slides by the offset along the surface; the path, if any, is kept.
    void Move(Vec3 offset);

    // Plans a path and starts following it; false (and no path) when the point cannot be reached.
    bool SetDestination(Vec3 destination);
    std::optional<Vec3> Destination() const;
    bool HasPath() const { return !m_Corners.empty(); }
    // The corners still ahead, the last one being the destination.
    std::vector<Vec3> RemainingCorners() const;
    // Along the path; zero without one.
    float RemainingDistance() const;
    void ResetPath();
    // Holds the agent where it is; the path stays until Resume.
    void Stop() { m_Stopped = true; }
    void Resume() { m_Stopped = false; }
    bool IsStopped() const { return m_Stopped; }

    // Follows the path for the time step. Arriving within the stopping distance ends the path.
    void Update(float deltaTime);

private:
    void TurnTowards(Vec3 direction, float deltaTime);
    void ArriveIfClose();

    const NavMesh& m_Mesh;
    float m_Speed = 3.5f;
    float m_TurningSpeed = 120.0f;
    float m_StoppingDistance = 0.0f;
    float m_Radius = 0.5f;
    float m_Yaw = 0.0f;
    bool m_Stopped = false;
    Vec3 m_Position;
    std::optional<NavLocation> m_Location;
    std::vector<Vec3> m_Corners;
    size_t m_NextCorner = 0;
};

} // namespace engine

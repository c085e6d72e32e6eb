#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class Node;
class SceneManager;

// The components the frame calls, kept between frames: every component on an active node of the
// persistent and the active scene, in tree order, and for each phase the ones it reaches. The
// list is made again only when a node is activated or deactivated, a component comes or goes on
// an active node, or active nodes change order; a component whose Update or LateUpdate is the
// base one that does nothing leaves that phase's list after its first call.
class FrameRoster {
public:
    // Called by nodes and components on any change of the list.
    static void Invalidate() { s_Version.fetch_add(1, std::memory_order_relaxed); }
    // Called by a component that gains a timed call while it may not be on the timers' list.
    static void NoteTimer() { s_TimerVersion.fetch_add(1, std::memory_order_relaxed); }
    // Every component on an active node of the frame's scenes, in tree order.
    static void Collect(SceneManager& scenes, std::vector<Component*>& into);

    // At the start of a frame: the list as it stands then is the frame's, so a component added
    // during the frame joins the next one.
    void Refresh(SceneManager& scenes);
    void RunStarts();
    void RunUpdates();
    void RunTimers(double delta);
    void RunLateUpdates();
    void Clear();

private:
    void ListTimedFrom(size_t position);

    static inline std::atomic<uint64_t> s_Version = 1;
    static inline std::atomic<uint64_t> s_TimerVersion = 1;
    uint64_t m_Version = 0;
    uint64_t m_TimerVersion = 0;
    std::vector<Component*> m_All;
    std::vector<Component*> m_Starting;
    std::vector<Component*> m_Updating;
    std::vector<Component*> m_LateUpdating;
    // Positions in m_All of the components that had timed calls when last looked at.
    std::vector<size_t> m_Timed;
};

} // namespace engine

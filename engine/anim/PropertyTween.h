#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/NodeRef.h"

#include <functional>

namespace engine {

// Takes a value from its start to an end: the start is read when the tween begins (or given),
// each frame the eased value is written. A tween on a node stops when the node is gone.
template <class T> class PropertyTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    PropertyTween(Getter getter, Setter setter, T end, float duration)
        : Tween(duration), m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_End(end) {}

    PropertyTween& From(T start) {
        m_Start = start;
        m_HasStart = true;
        return *this;
    }
    PropertyTween& On(NodeRef node) {
        m_Node = node;
        m_OnNode = true;
        return *this;
    }

protected:
    void Begin() override {
        if (Gone())
            return;
        if (!m_HasStart)
            m_Start = m_Getter();
    }
    void RenderLoop(float loopTime, int loopIndex) override {
        if (Gone())
            return;
        float eased = Evaluate(GetEase(), LoopProgress(loopTime, loopIndex));
        m_Setter(m_Start + (m_End - m_Start) * eased);
    }

private:
    bool Gone() {
        if (m_OnNode && !m_Node) {
            Abandon();
            return true;
        }
        return false;
    }

    Getter m_Getter;
    Setter m_Setter;
    T m_Start{};
    T m_End;
    bool m_HasStart = false;
    NodeRef m_Node;
    bool m_OnNode = false;
};

} // namespace engine

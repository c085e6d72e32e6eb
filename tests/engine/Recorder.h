/*
 * Turns the order of engine callbacks into a list of strings such as "root.Update", which tests
 * compare with what they expect.
 */
#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

// A component that writes each lifecycle hook it gets, with its label, into a shared journal.
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label)
        : m_Journal(journal), m_Label(std::move(label)) {}

    std::function<void()> onUpdate;

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override {
        Write("Update");
        // Calling an empty std::function throws, so recorders without a callback skip it.
        if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnApplicationFocus(bool focused) override { Write(focused ? "Focus" : "Blur"); }

private:
    void Write(const std::string& hook) { m_Journal.push_back(m_Label + "." + hook); }

    // Held by reference: the journal must outlive the recorder, whose teardown hooks still write
    // to it.
    std::vector<std::string>& m_Journal;
    std::string m_Label;
};

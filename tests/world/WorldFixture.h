#pragma once

#include "engine/input/Key.h"
#include "net/proto/ProtoDefine.h"
#include "support/FeatureSessionFixture.h"

#include <functional>
#include <map>
#include <vector>

#include <string>

namespace engine {
class Node;
}
class GameController;
class RoleController;

// A fresh role in the world scene, played by the headless client against the real server.
class WorldFixture : public FeatureSessionFixture {
protected:
    ~WorldFixture() override;

    // Calm: no wild monster is out, so none chases the avatar into a battle.
    enum class Wilds { Calm, Roaming };

    // Makes the role, logs in and waits until the avatar stands in the world.
    void EnterWorld(const std::string& account, Wilds wilds = Wilds::Calm);
    // Logs the made role in again and waits until the avatar stands in the world.
    void LogInToWorld(const std::string& account, Wilds wilds = Wilds::Calm);

    static GameController& World();
    static RoleController& Avatar();
    static Vec3 AvatarPos();
    // Puts the avatar somewhere as the server's placement would.
    void PlaceAvatar(Vec3 position);
    // Game time in frames, as the program runs it.
    void Walk(float seconds);
    // Holds the key down for the game time.
    void HoldKey(engine::Key key, float seconds);
    // Clicks the widget where it is drawn, as a finger would.
    static bool ClickNode(engine::Node* node);
    // The shown dialog, none when it is closed.
    engine::Node* Dialog() { return Client().Shown("UI_Dialog"); }
    bool WalkUntil(const std::function<bool()>& condition, float maxSeconds);
    int Received(ProtoDefine id) const;
    // Counts the replies of the id from now on.
    void CountReplies(ProtoDefine id);

private:
    // One frame of game time, once the heartbeat sent before it has been answered.
    void Step();

    std::map<ProtoDefine, int> m_Replies;
    std::vector<ProtoDefine> m_Counted;
};

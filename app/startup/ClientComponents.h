#pragma once

// Registers every behaviour component of the client by the name its prefabs use.
class ClientComponents {
public:
    static void RegisterAll();
};

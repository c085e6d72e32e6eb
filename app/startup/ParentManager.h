#pragma once

#include "app/Camera3DObjectController.h"
#include "app/startup/StartupSettings.h"
#include "base/FirstInstance.h"
#include "engine/core/Component.h"

#include <memory>

class JsonModule;

// The application's root object: it survives scene changes together with the main canvas and the
// 3D preview object, and when the start scene begins it attaches and initialises every service
// in their fixed order. The first root woken is the instance; a second root does nothing.
class ParentManager : public engine::Component, public FirstInstance<ParentManager> {
public:
    static constexpr const char* kCanvasName = "Canvas";
    static constexpr const char* kPreviewName = Camera3DObjectController::kCentreName;
    static constexpr const char* kConsoleName = "WindowLog";
    static constexpr const char* kConsolePackage = "templates/ui/console/windowlog.bundle3d";

    explicit ParentManager(StartupSettings settings);
    ~ParentManager() override;

    JsonModule* jsonModule() const { return m_JsonModule.get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AttachServices();
    void InitialiseServices();
    void UsePictures();
    void AttachConsole();

    StartupSettings m_Settings;
    std::unique_ptr<JsonModule> m_JsonModule;
    bool m_AdsStarted = false;
};

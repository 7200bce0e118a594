// The game's scenes, registered with the running engine by their SceneState index.
#pragma once

class SceneRegistry {
public:
    // Registers the builders of SS_Entry, SS_StageMap, SS_GameStage and SS_Result (nothing changes
    // to SS_Exit, so it has none). Needs a running engine; registering again replaces them.
    static void RegisterAll();
};

// Scene 1, the stage map.
#pragma once

class StageMapSceneBuilder {
public:
    // The map's screen comes with the window; until then the scene holds its camera only.
    static void Build();
};

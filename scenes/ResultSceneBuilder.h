// Scene 3, the result screen.
#pragma once

class ResultSceneBuilder {
public:
    // The result screen comes with the window; until then the scene holds its camera only.
    static void Build();
};

// Scene 0, where the game starts: the game manager with its save/load and ads controllers beside
// it, a camera, and a canvas with the title logo and a loading line. The start-up itself runs in
// GameManager::Start, which changes to the map after 1 s.
#pragma once

class EntrySceneBuilder {
public:
    static constexpr const char* kCanvasName = "Loading Canvas";

    static void Build();
};

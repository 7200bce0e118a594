// Scene 0, where the game starts: the game manager with its save/load and ads controllers beside
// it, and a camera. The start-up itself runs in GameManager::Start.
#pragma once

class EntrySceneBuilder {
public:
    static void Build();
};

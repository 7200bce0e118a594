// The picture holders the resource manager hands out for the whole run: the cell pictures and the
// effects' number pictures and icons. They sit on the resource manager's own object, which
// outlives every scene, so the pointers it keeps never dangle.
#pragma once

class ResourceHolders {
public:
    // Puts the holders in place once, filled from SpriteNames; later calls change nothing.
    static void Ensure();
};

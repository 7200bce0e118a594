// The banner that tells the player the progress cannot be saved: its own canvas above every screen,
// kept across scene loads.
#pragma once

class SaveRefusedNotice;

class SaveNoticeTemplate {
public:
    static constexpr const char* kCanvasName = "SaveNoticeCanvas";
    static constexpr int kSortingOrder = 1000;  // above every screen and window

    static SaveRefusedNotice* Build();
};

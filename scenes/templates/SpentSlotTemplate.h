// What a slot shows once its column of a fixed stage has run dry: a hatched, dashed-edged slot, so
// that the gap reads as spent rather than as a hole in the drawing. One unit square: the board scales
// it to its cells.
#pragma once

namespace engine {
class Template;
}

class SpentSlotTemplate {
public:
    static constexpr const char* kName = "SpentSlot";

    static const engine::Template& Get();
};

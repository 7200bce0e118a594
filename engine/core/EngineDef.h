// Everything an engine is made from: the outside world one game sees. Each engine keeps its own,
// so several engines (one per thread) can run in one process without touching each other.
//
//   engine::EngineDef def;
//   def.dataFolder = "levels";
//   def.masterSeed = 7;
//   engine::HeadlessRunner runner(std::move(def));  // or engine::Engine engine(std::move(def))
#pragma once
#include <any>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/Calendar.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"

namespace engine {

// Of the layers above the core, which reads neither.
class PrefsStore;
struct SpriteSizes;

struct EngineDef {
    // Null: the real clock (HeadlessRunner puts its virtual one in).
    std::unique_ptr<Clock> clock;
    // Where Resources reads the tables and texts.
    std::filesystem::path dataFolder = "data";
    // Empty: the player's own folders, $XDG_DATA_HOME/deepfold/profile and $XDG_CACHE_HOME/deepfold.
    std::filesystem::path persistentDataPath;
    std::filesystem::path temporaryCachePath;
    // What PlayerPrefs reads and saves into; null: a memory store. Shared only so that the core
    // need not see the type: the engine is its one user.
    std::shared_ptr<PrefsStore> store;
    // The local date and time; empty: the system's.
    Calendar::Source calendar;
    // Where generators made without a seed get theirs; none: from the clock.
    std::optional<std::uint64_t> masterSeed;
    // The drawing area until a renderer sets its own.
    int screenWidth = 720;
    int screenHeight = 1280;
    // Where the debug log's lines go; empty: standard error.
    Debug::Sink logSink;
    // The pictures' sizes, read once and shared read-only by every engine that is given them.
    std::shared_ptr<const SpriteSizes> sprites;
    // Read-only data of the game's own (its loaded tables), shared the same way; the engine only
    // keeps it alive, and the game alone knows its type.
    std::any gameData;
};

}  // namespace engine

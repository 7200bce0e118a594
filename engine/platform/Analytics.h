// The engine's custom-event analytics: every event of an engine goes to its one sink, by default a
// recording one that tools and tests read back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Analytics {
public:
    using Value = std::variant<bool, std::int64_t, double, std::string>;
    using Params = std::vector<std::pair<std::string, Value>>;  // in the order given

    struct Event {
        std::string channel;  // who reported it: "engine" for CustomEvent, else the service's name
        std::string name;
        Params params;
        bool operator==(const Event&) const = default;
    };

    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void Record(const Event& event) = 0;
    };

    // Keeps the latest kMaxEvents events in memory, oldest first.
    class RecordingSink final : public Sink {
    public:
        static constexpr std::size_t kMaxEvents = 1000;  // a long session must not grow without end

        void Record(const Event& event) override;
        std::vector<Event> Events() const;
        void Clear();

    private:
        mutable std::mutex lock_;
        std::deque<Event> events_;  // guarded by lock_
    };

    // The engine's own custom event (channel "engine").
    static void CustomEvent(std::string_view name, Params params = {});
    // An event on behalf of another analytics service that reports through the engine.
    static void Report(std::string_view channel, std::string_view name, Params params = {});

    // Replaces the sink; null puts a fresh recording sink back.
    static void SetSink(std::unique_ptr<Sink> sink);
    // The recording sink while it is the one in use, else nullptr.
    static RecordingSink* Recording();
};

}  // namespace engine

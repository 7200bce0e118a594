// The game's way to the store pages and to sharing, through the services layer's promotion tool.
// With the placeholder services there is nowhere to send the player, so Available() is false and
// every button that needs the tool (share, more games, rate in the store) stays hidden; this is the
// one place that knows.
#pragma once
#include <string>

class Promotion {
public:
    static bool Available();
    // Each logs one line and does nothing while the tool is not available.
    static void OpenStoreAppPage(bool rating);
    static void OpenStoreDeveloperPage();
    static void ShareCurrentScreen(const std::string& subject, const std::string& message);
    static void ShareMessage(const std::string& subject, const std::string& message);
};

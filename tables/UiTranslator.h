// Puts the text of a key, in the chosen language, into a text element; and the lookup every screen uses.
#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"

class UiTranslator : public engine::Component {
public:
    // The text of keyString in language lc (0 = the chosen language), falling back to the default
    // language and then to the key itself.
    static std::string GetString(std::string_view keyString, int lc = 0);

    const std::string& KeyString() const { return keyString_; }
    void SetKeyString(std::string key) { keyString_ = std::move(key); }

    // Puts the key's text into the Text on this object; nothing without one or without a key.
    // Runs each time the component becomes active, and again when the player picks a language.
    void Translate();

protected:
    void OnEnable() override { Translate(); }

private:
    std::string keyString_;  // the text key, set in the scene
};

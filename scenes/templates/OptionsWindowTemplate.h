// The options window and the language and rating windows it opens, for the map and the stage.
#pragma once
#include <functional>
#include <vector>

namespace engine {
class GameObject;
}
class LanguageSelectWindow;
class OptionWindow;
class RatingWindow;
class UiTranslator;

class OptionsWindowTemplate {
public:
    static constexpr const char* kName = "OptionWindow";
    static constexpr const char* kLanguageName = "LanguageWindow";

    struct Windows {
        OptionWindow* options = nullptr;
        LanguageSelectWindow* language = nullptr;
        RatingWindow* rating = nullptr;  // the options' rating button opens it
    };

    // Both hidden; `translators` gives the screen's texts a language choice renews.
    static Windows Build(engine::GameObject* canvasObj, std::function<std::vector<UiTranslator*>()> translators);
};

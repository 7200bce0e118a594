// A switch of the services' language: on while its language is the current one; a click on it when
// off loads its language (which turns the others off) and tells OnToggle.
#pragma once
#include "engine/platform/Application.h"
#include "services/extensions/ToggleButton.h"

namespace engine {
class Text;
}

namespace larkspur::fennel::util {

class LanguageButton : public extensions::ToggleButton {
public:
    engine::Text* textName = nullptr;  // shows the language's own name
    engine::SystemLanguage language = engine::SystemLanguage::English;

    void OnButtonClick() override;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnLocalize();
};

}  // namespace larkspur::fennel::util

/*
 * Builds the list window inside the common window frame: a fixed set of rows, a text for the empty
 * list, and a ServiceBoardWindow on the frame's root that is given all of them. The rows are made
 * once here, and the component holds pointers to their objects and texts. Both the close button
 * and the back action hide the window through it.
 */
#include "scenes/templates/BoardWindowTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ServiceBoardWindow.h"
#include "scenes/SpriteNames.h"
#include "scenes/UiBuild.h"
#include "scenes/templates/WindowFrame.h"
#include "services/desktop/GameCenterClient.h"

ServiceBoardWindow* BoardWindowTemplate::Build(engine::GameObject* canvasObj) {
    const WindowFrame::Parts w = WindowFrame::Build(
        canvasObj, std::string(larkspur::fennel::desktop::GameCenterClient::kBoardObject), "board.achievements",
        {640, 900});
    std::vector<ServiceBoardWindow::Row> rows;
    for (int i = 0; i < kRows; ++i) {
        // Row 0 lies at y 300 and row 9 at -294. The step of 66 leaves 8 units between rows 58
        // high, so a larger kRows needs a smaller step or a taller panel.
        engine::GameObject* row = UiBuild::Node("Row" + std::to_string(i), w.panel, 0, 300.0f - 66.0f * i);
        UiBuild::Picture(*row, SpriteNames::kHudGoalBack, {560, 58})->SetType(engine::Image::Type::Sliced);
        engine::Text* name = UiBuild::Label(*UiBuild::Node("Name", row, -70, 0), "", {380, 44}, 24);
        name->alignment = engine::Text::Alignment::Left;
        engine::Text* value = UiBuild::Label(*UiBuild::Node("Value", row, 200, 0), "", {140, 44}, 26,
                                             {1, 0.86f, 0.4f, 1});
        value->alignment = engine::Text::Alignment::Right;
        value->bold = true;
        rows.push_back({row, name, value});
    }
    engine::Text* empty = UiBuild::Translated(*UiBuild::Node("Empty", w.panel, 0, 0), "board.empty", {520, 60}, 32);
    auto* board = w.root->AddComponent<ServiceBoardWindow>();
    board->SetPanel(w.panel);
    board->SetTitle(w.title);
    board->SetRows(std::move(rows), empty);
    w.close->AddListener([board] { board->WindowShowHide(false); });
    WindowFrame::OnBack(*w.panel, [board] { board->WindowShowHide(false); });
    return board;
}

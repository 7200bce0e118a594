/*
 * Listens for two named messages that carry a list as JSON text and shows it in a fixed set of
 * rows. Awake ties each message to ShowList with its own title key. ShowList rewrites every row,
 * so nothing of an earlier list remains, and then opens the panel even when the list is empty or
 * unreadable.
 */
#include "game/ServiceBoardWindow.h"

#include <cassert>

#include <nlohmann/json.hpp>

#include "engine/ui/Text.h"
#include "services/desktop/GameCenterClient.h"
#include "tables/UiTranslator.h"
#include "util/LogWrapper.h"

void ServiceBoardWindow::Awake() {
    using Client = larkspur::fennel::desktop::GameCenterClient;
    OnMessage(std::string(Client::kAchievementsMessage),
              [this](const engine::MessageArg& a) { ShowList("board.achievements", a.Text()); });
    OnMessage(std::string(Client::kLeaderboardsMessage),
              [this](const engine::MessageArg& a) { ShowList("board.leaderboards", a.Text()); });
}

void ServiceBoardWindow::ShowList(const std::string& titleKey, const std::string& listJson) {
    if (auto* t = title_ ? title_->GetComponent<UiTranslator>() : nullptr) {
        t->SetKeyString(titleKey);
        t->Translate();
    }
    // Unreadable text gives a discarded value instead of an exception; it is no array, so every
    // row below is hidden.
    const nlohmann::json list = nlohmann::json::parse(listJson, nullptr, false);
    if (!list.is_array())
        LogWrapper::Instance().Logf(LogType::LT_Error, "ServiceBoardWindow: the list is not a JSON array");
    shown_ = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // The rows set the limit: with 10 rows, a list of 12 loses its last two entries, and a
        // list of 3 leaves seven rows hidden.
        const nlohmann::json* entry = list.is_array() && i < list.size() ? &list[i] : nullptr;
        const bool ok = entry && entry->is_object() && (*entry)["name"].is_string() && (*entry)["value"].is_string();
        rows_[i].name->SetText(ok ? (*entry)["name"].get<std::string>() : std::string());
        std::string value = ok ? (*entry)["value"].get<std::string>() : std::string();
        // These two values are states and become translated texts; other values are shown as sent.
        if (value == "unlocked" || value == "locked")
            value = UiTranslator::GetString("board." + value);
        rows_[i].value->SetText(value);
        rows_[i].row->SetActive(ok);
        shown_ += ok ? 1 : 0;
    }
    if (empty_)
        empty_->gameObject().SetActive(shown_ == 0);
    WindowShowHide(true);
}

void ServiceBoardWindow::WindowShowHide(bool show) {
    assert(panel_ && "the board window needs its panel");
    panel_->SetActive(show);
}

bool ServiceBoardWindow::IsActive() const { return panel_ && panel_->activeInHierarchy(); }

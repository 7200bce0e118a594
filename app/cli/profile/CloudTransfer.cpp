/*
 * Runs one cloud save or load from start to end and turns the outcome into an exit code. It checks
 * the profile folder, starts a session with the desktop services, attaches a CloudAnswer to the
 * game manager's object and then asks for the transfer. Frames are stepped until the transfer is
 * over, after which the answer is judged, from a reported error to missing data to unusable data.
 * Success is printed only once the session has shut down and its saving has been checked.
 */
#include "app/cli/profile/CloudTransfer.h"

#include <filesystem>
#include <ostream>

#include "app/cli/GameSession.h"
#include "app/cli/profile/CloudAnswer.h"
#include "game/GameManager.h"
#include "game/LoadSave.h"
#include "services/api/Services.h"

namespace cli {

int RunCloudTransfer(CloudDirection direction, const Args& args, std::ostream& out, std::ostream& err) {
    const bool save = direction == CloudDirection::Save;
    const std::string name = save ? "cloud-save" : "cloud-load";
    const std::string tool = "deepfold-cli profile " + name;
    if (const auto folder = args.Option("--profile")) {
        std::error_code ec;
        // The error_code overload does not throw; a path that cannot be examined counts as
        // missing.
        if (!std::filesystem::is_directory(*folder, ec)) {
            err << tool << ": profile folder '" << *folder << "' does not exist\n";
            return kExitUsage;
        }
    }
    // The saved games of a computer are the desktop service's: the placeholder never answers.
    std::vector<std::string> words = args.Words();
    words.insert(words.end(), {"--services", "desktop"});
    bool done = false;  // outlives the session, whose end may still hold the callback
    GameSession session(tool);
    if (!session.Configure(Args(std::move(words)), err, GameSession::DefaultProfile::PlayerOwn))
        return kExitUsage;
    if (!session.Start(err))
        return kExitProblems;
    GameManager* gm = session.Manager();
    LoadSave* ls = gm ? gm->LoadSaveCtl() : nullptr;
    // A transfer cannot start while RequestData already holds, as the wait below could not tell
    // that request from its own.
    if (!ls || ls->RequestData()) {
        err << tool << ": the game is not ready for a transfer\n";
        return kExitProblems;
    }
    // Attached before the request is made, so that the answer cannot arrive with nobody listening.
    CloudAnswer* answer = gm->gameObject().AddComponent<CloudAnswer>();
    if (save)
        gm->SaveToCloud([&done] { done = true; });
    else
        gm->LoadFromCloud([&done] { done = true; });
    // The callback alone is not enough: RequestData must have cleared too. The callback says
    // nothing of success, which is why the answer is read afterwards.
    const bool finished = session.Runner().RunUntil([&] { return done && !ls->RequestData(); }, kCloudSeconds);
    const std::string cloud = larkspur::fennel::api::Services::CloudDir().string();
    if (!finished) {
        err << tool << ": the saved-games service in '" << cloud << "' did not answer within " << kCloudSeconds
            << " s\n";
        return kExitProblems;
    }
    if (const auto error = answer->Error()) {
        err << tool << ": the saved-games service in '" << cloud << "' failed: " << *error << "\n";
        return kExitProblems;
    }
    if (!save && !answer->HasData()) {
        err << tool << ": the saved-games service in '" << cloud << "' sent no save\n";
        return kExitProblems;
    }
    // Only a load is judged by its data; for a save, the absence of an error is enough.
    if (const auto problem = save ? std::nullopt : answer->SaveProblem()) {
        err << tool << ": the saved game in '" << cloud << "' is not a save of this game (" << *problem
            << ")\n";
        return kExitProblems;
    }
    // Shutdown comes first because ending the game saves the profile, and only then can
    // ReportUnsaved tell whether that worked.
    session.Shutdown();
    if (session.ReportUnsaved(err))
        return kExitProblems;
    out << name << ": done\n";
    return kExitOk;
}

}  // namespace cli

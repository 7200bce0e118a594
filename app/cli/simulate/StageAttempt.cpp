/*
 * Plays one bot game in a session of its own and copies its figures into an Outcome. The session
 * is configured and started, a PlayRunner enters the stage and runs the bot, and the result is
 * read from the session's manager before shutdown. A failure is told through the problem text, not
 * thrown from here.
 */
#include "app/cli/simulate/StageAttempt.h"

#include <chrono>
#include <sstream>
#include <vector>

#include "app/cli/GameSession.h"
#include "app/cli/play/PlayRunner.h"
#include "game/GameManager.h"

namespace cli {

StageAttempt::Outcome StageAttempt::Play(int stage, std::uint64_t seed) const {
    const auto wallStart = std::chrono::steady_clock::now();
    Outcome o;
    std::vector<std::string> words{"--memory", "--seed", std::to_string(seed)};
    if (data_)
        words.insert(words.end(), {"--data", *data_});
    std::ostringstream err;
    GameSession session("deepfold-cli simulate");
    session.ShareSprites(shared_.sprites);
    session.ShareTables(shared_.tables);
    if (!session.Configure(Args(std::move(words)), err, GameSession::DefaultProfile::Memory) || !session.Start(err)) {
        o.problem = err.str();
        if (!o.problem.empty() && o.problem.back() == '\n')
            o.problem.pop_back();
        return o;
    }
    {
        // The runner lives in an inner block, so it is gone before the session's record is read
        // and the session shut down.
        PlayRunner runner(session);
        runner.SetBotStyle(style_);
        const double start = session.Runner().clock().time();
        bool played = runner.EnterStage(stage, o.problem) && runner.RunBot(o.problem);
        std::string finishProblem;
        // Finish runs even when the play failed, but its reason is kept only if there was no
        // earlier one to overwrite.
        if (!runner.Finish(finishProblem) && played) {
            played = false;
            o.problem = finishProblem;
        }
        o.gameSeconds = session.Runner().clock().time() - start;
        const PlayReport::BoardState last = runner.FinalBoard();
        o.clicksLeft = last.remainClickCount;
        o.turns = last.turns;
    }
    // The figures are copied even when a problem is already set.
    if (const std::optional<StageResultInfo> r = session.Manager()->CurPlayerRec()) {
        o.success = r->success_;
        o.stars = r->starCount_;
        o.score = r->score_;
        o.findGem = r->findGem_;
        o.findMine = r->findMine_;
        o.explodeMine = r->explodeMine_;
    } else if (o.problem.empty()) {
        o.problem = "the stage ended without a result";
    }
    session.Shutdown();
    o.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return o;
}

}  // namespace cli

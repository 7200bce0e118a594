// deepfold-cli simulate: many bot attempts per stage on in-process engines, and a balance report
// of what they came to.
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <iostream>
#include <algorithm>
#include <thread>

#include "app/cli/Commands.h"
#include "app/cli/GameSession.h"
#include "app/cli/ToolOptions.h"
#include "app/cli/simulate/AttemptJobs.h"
#include "app/cli/simulate/BalancePlot.h"
#include "app/cli/simulate/BalanceReport.h"
#include "app/cli/simulate/ProgressMeter.h"
#include "app/cli/simulate/StageAttempt.h"

namespace cli {
namespace {

// By the seed formula in this text each stage owns a block of 1000000 seeds, so attempts 0 to
// 999999 stay short of the next stage's block: with seed 1, stage 13 runs from 1013000000 to
// 1013999999 and stage 14 begins at 1014000000. The limits and names are typed into the text by
// hand, so a change to the checks in RunSimulate has to be repeated here.
constexpr const char* kHelp = R"(usage: deepfold-cli simulate --stages A-B --attempts N [--jobs J] [--seed S]
                             [--player bot|tap-mines] [--out report.json]
                             [--plot report.png] [--data DIR]

Plays N attempts by the bot at every stage from A to B (or at one stage: --stages
N), each attempt on its own headless engine from a fresh start, as
`deepfold-cli play --stage N --bot` plays it. While it runs, standard error shows
a bar with the attempts per second and the time left when it is a terminal, and a
line per stage done otherwise. Then it writes one JSON object (to --out, else to
standard output):

  {"seed": S, "stages": [{
    "stage"        the stage
    "attempts"     attempts played
    "wins"         attempts that met the goal
    "stars"        [n0, n1, n2, n3]: attempts that ended with 0, 1, 2 and 3 stars
    "score", "clicksLeft", "turns"
                   {"p10", "p50", "p90"}: the 10th, 50th and 90th percentiles
                   (nearest rank) of the score, the clicks left at the end and
                   the turns started
    "scoreMean"    the mean score per attempt
    "findGem", "findMine", "explodeMine"
                   means per attempt
    "gameSeconds"  game time spent, from entering the stage to its end, summed
    "wallSeconds"  wall time spent, start-up included, summed over the jobs
  }, ...]}

Counts rather than rates, so that the figures add up. The same seed gives the
same report, wall times aside, whatever --jobs is: attempt i (from 0) of stage N
is the attempt

  deepfold-cli play --stage N --bot [--player P] --seed D,
  D = S x 1000000000 + N x 1000000 + i (modulo 2^64)

(seed 1, stage 13, attempt 5: D = 1013000005).

--plot draws the wins and the attempts with at least one, two and three stars,
as shares per stage along the campaign, and marks the hard stages (wins under
half the attempts) with a red bar; gnuplot draws it.

options:
  --stages A-B     the stages to play, A to B of the level table (or just N)
  --attempts N     attempts per stage, 1 to 1000000
  --jobs J         threads playing attempts at once (default: one per core)
  --seed S         the simulation's seed, 0 to 18446744073709551615 (default 1)
  --player KIND    bot (the default): presses a mine it has proven only while
                   the mine goal wants mines (marking them and pressing the
                   switch when it can); tap-mines: presses every mine it
                   proves before anything else and never marks one
  --out FILE       write the report there instead of standard output
  --plot FILE      draw the picture there (PNG)
  --data DIR       the data folder (default: the game's own data)

exit status: 0 every attempt was played to its end, 1 some could not be (a line
on standard error names each with its seed; the report counts them as losses
with no stars), 2 bad arguments, a stage the level table lacks or an output
that cannot be written
)";

constexpr const char* kTool = "deepfold-cli simulate";

// The whole word has to be the number: from_chars stops at the first character it cannot use, and
// the pointer test then refuses "12x". For an unsigned type it takes no sign and skips no blanks,
// so "-1", "+1" and " 1" give none, and 18446744073709551616 gives none through the out-of-range
// error.
std::optional<std::uint64_t> Seed(const std::string& word) {
    std::uint64_t v = 0;
    const auto r = std::from_chars(word.data(), word.data() + word.size(), v);
    if (word.empty() || r.ec != std::errc() || r.ptr != word.data() + word.size())
        return std::nullopt;
    return v;
}

// Same strict reading as Seed, with the range tested last, once the number is known to be
// complete. A minus sign does parse here, as the type is signed, so the lower bound of 1 is what
// turns "-5" away along with "0".
std::optional<int> Count(const std::string& word, int max) {
    int v = 0;
    const auto r = std::from_chars(word.data(), word.data() + word.size(), v);
    if (word.empty() || r.ec != std::errc() || r.ptr != word.data() + word.size() || v < 1 || v > max)
        return std::nullopt;
    return v;
}

// "A-B" with A <= B, or "N".
std::optional<std::pair<int, int>> StageRange(const std::string& word) {
    // Without a dash, find gives npos, substr(0, npos) is the whole word and b copies a, so "13"
    // becomes 13 to 13. Only the first dash splits: "3-7-9" leaves "7-9" for the second half,
    // which is no number, and "-5" or "3-" leaves an empty half; StageNumber refuses these.
    const std::size_t dash = word.find('-');
    const auto a = ToolOptions::StageNumber(word.substr(0, dash));
    const auto b = dash == std::string::npos ? a : ToolOptions::StageNumber(word.substr(dash + 1));
    if (!a || !b || *a > *b)
        return std::nullopt;
    return std::pair{*a, *b};
}

// The stages exist in the level table (of --data): a start-up on the data, asked once. Gives the
// sprite sizes and the tables it read, for the attempts to share; none after one line on `err`.
std::optional<StageAttempt::Shared> CheckStages(const std::optional<std::string>& data, int first, int last,
                                                std::ostream& err) {
    // The attempts share what this one session has read, so the words given to it must name the
    // same data folder that RunSimulate later hands to StageAttempt.
    std::vector<std::string> words{"--memory"};
    if (data)
        words.insert(words.end(), {"--data", *data});
    GameSession session(kTool);
    if (!session.Configure(Args(std::move(words)), err, GameSession::DefaultProfile::Memory) || !session.Start(err))
        return std::nullopt;
    // Only the two ends are looked up; the stages between them are taken as present, since the
    // level table is meant to run without gaps (the validate command tests that). Returning at the
    // first miss keeps the message to one line, also for a single stage, where both ends are the
    // same.
    for (int stage : {first, last})
        if (!ToolOptions::CheckStage(*session.Manager(), stage, nullptr, kTool, err))
            return std::nullopt;
    return StageAttempt::Shared{session.Sprites(), session.Tables()};
}

// Works in a fixed order: read the options, open the outputs, check the stages, play, report,
// plot. Whatever fails before the attempts ends with kExitUsage and plays nothing, so cheap checks
// belong above CheckStages.
int RunSimulate(const Args& args, std::ostream& out, std::ostream& err) {
    const auto stagesWord = args.Option("--stages");
    const auto attemptsWord = args.Option("--attempts");
    if (!stagesWord || !attemptsWord) {
        err << kTool << ": --stages A-B and --attempts N are needed (see --help)\n";
        return kExitUsage;
    }
    const auto range = StageRange(*stagesWord);
    if (!range) {
        err << kTool << ": --stages '" << *stagesWord << "' is not a stage range (A-B from 1, A no more than B)\n";
        return kExitUsage;
    }
    const auto attempts = Count(*attemptsWord, BalanceReport::kMaxAttempts);
    if (!attempts) {
        err << kTool << ": --attempts '" << *attemptsWord << "' is not a count from 1 to " << BalanceReport::kMaxAttempts
            << "\n";
        return kExitUsage;
    }
    // hardware_concurrency may return 0 when the number of cores is unknown; the maximum with 1
    // keeps at least one job.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (const auto word = args.Option("--jobs")) {
        const auto j = Count(*word, 1024);
        if (!j) {
            err << kTool << ": --jobs '" << *word << "' is not a count from 1 to 1024\n";
            return kExitUsage;
        }
        jobs = *j;
    }
    std::uint64_t seed = 1;
    if (const auto word = args.Option("--seed")) {
        const auto s = Seed(*word);
        if (!s) {
            err << kTool << ": --seed '" << *word << "' is not a whole number from 0 to 18446744073709551615\n";
            return kExitUsage;
        }
        seed = *s;
    }
    // The word itself is kept next to the parsed style because BalancePlot::Write takes the name,
    // while the attempts take the style.
    const std::string player = args.Option("--player").value_or("bot");
    const auto style = ToolOptions::Player(player);
    if (!style) {
        err << kTool << ": --player '" << player << "' is not a player (" << ToolOptions::kPlayerNames << ")\n";
        return kExitUsage;
    }
    const auto data = args.Option("--data");
    const auto outPath = args.Option("--out");
    const auto plotPath = args.Option("--plot");
    // Opened before the attempts, so that a wrong path costs no waiting (the plot's too).
    std::ofstream outFile;
    if (outPath) {
        // Truncation happens at this point, so a report already at this path is emptied even if
        // CheckStages then ends the command.
        outFile.open(*outPath, std::ios::binary | std::ios::trunc);
        if (!outFile) {
            err << kTool << ": cannot write '" << *outPath << "'\n";
            return kExitUsage;
        }
    }
    // This stream is a temporary that closes at once and only tests the path. Append mode leaves
    // an existing picture as it was until the plot is drawn; where there was no file, an empty one
    // is created.
    if (plotPath && !std::ofstream(*plotPath, std::ios::binary | std::ios::app)) {
        err << kTool << ": cannot write '" << *plotPath << "'\n";
        return kExitUsage;
    }
    auto shared = CheckStages(data, range->first, range->second, err);
    if (!shared)
        return kExitUsage;

    std::vector<int> stages;
    for (int s = range->first; s <= range->second; ++s)
        stages.push_back(s);
    // One const attempt serves all the jobs. `shared` is moved from here and must not be read
    // afterwards.
    const StageAttempt attempt(data, *style, std::move(*shared));
    // isatty asks about the process's standard error, not about `err`, so the address test comes
    // first: a caller that passes another stream gets no terminal bar even when the process runs
    // in a terminal.
    ProgressMeter meter(err, &err == &std::cerr && ::isatty(STDERR_FILENO), stages, *attempts);
    const auto outcomes =
        AttemptJobs::Run(attempt, stages, *attempts, seed, jobs, [&](const std::vector<int>& done) { meter.Update(done); });
    // The meter was given the same stream as the problem lines below, so it is finished before
    // they are written.
    meter.Finish();

    int failed = 0;
    std::vector<BalanceReport::Json> perStage;
    // `outcomes` runs parallel to `stages`: s is a position in the range, not a stage number, and
    // i is the attempt number that goes into the seed. For 13-15, position 0 is stage 13. With
    // seed 2, attempt 7 of stage 4 is named with 2004000007 by the help's formula, the seed that
    // replays it with the play command.
    for (std::size_t s = 0; s < stages.size(); ++s) {
        for (std::size_t i = 0; i < outcomes[s].size(); ++i)
            if (!outcomes[s][i].problem.empty()) {
                ++failed;
                err << kTool << ": stage " << stages[s] << " attempt " << i << " (seed "
                    << BalanceReport::AttemptSeed(seed, stages[s], static_cast<int>(i)) << "): " << outcomes[s][i].problem
                    << "\n";
            }
        // Attempts with a problem are passed on with the others, so the stage's figures still
        // cover the full number asked for.
        perStage.push_back(BalanceReport::Stage(stages[s], outcomes[s]));
    }
    const BalanceReport::Json report = BalanceReport::Whole(seed, perStage);
    (outPath ? static_cast<std::ostream&>(outFile) : out) << report.dump() << "\n";
    // File output is buffered, so a full disk may show up only when the buffer is written; the
    // flush brings that out while the exit status can still tell it.
    if (outPath && !outFile.flush()) {
        err << kTool << ": cannot write '" << *outPath << "'\n";
        return kExitUsage;
    }
    // Drawn from the finished report, so the picture and the JSON show the same figures. By now
    // the report has been written, and it stays when the plot fails.
    if (plotPath) {
        std::string problem;
        if (!BalancePlot::Write(report, player, *plotPath, problem)) {
            err << kTool << ": " << problem << "\n";
            return kExitUsage;
        }
    }
    // Reached only when the outputs were written: an output error returns kExitUsage earlier and
    // takes the place of kExitProblems, though the failed attempts have been named by then.
    return failed > 0 ? kExitProblems : kExitOk;
}

}  // namespace

// These are the eight options that RunSimulate reads; a new one needs its name here and in the
// help as well.
const Command kSimulateCommand{"simulate", "play many bot attempts per stage and report wins, stars and scores",
                               kHelp, &RunSimulate,
                               {"--stages", "--attempts", "--jobs", "--seed", "--player", "--out", "--plot", "--data"},
                               {}};

}  // namespace cli

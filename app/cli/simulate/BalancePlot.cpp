/*
 * Turns a simulation report into a gnuplot program and runs gnuplot to draw it. Script builds the
 * program text; Write puts it in a temporary file and starts gnuplot with its standard output on
 * the picture file and its standard error on a pipe. Write then reads the pipe to its end and
 * collects the exit status, where only a normal exit with 0 counts as success. The first line of
 * gnuplot's messages goes into the error text.
 */
#include "app/cli/simulate/BalancePlot.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace cli {
namespace {

// Two decimals, so 1 of 3 gives 33.33; no attempts give 0.00 instead of a division by zero.
std::string Percent(int count, int attempts) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", attempts > 0 ? 100.0 * count / attempts : 0.0);
    return buf;
}

// The first line gnuplot wrote on its standard error.
std::string FirstLine(const std::string& text) {
    const std::size_t start = text.find_first_not_of("\n ");
    if (start == std::string::npos)
        return "";
    // Without a newline after start, the count is larger than the rest of the text, and substr
    // stops at its end.
    return text.substr(start, text.find('\n', start) - start);
}

}  // namespace

std::string BalancePlot::Script(const Json& report, const std::string& player) {
    const Json& stages = report["stages"];
    std::string data;
    int first = 0, last = 0, attempts = 0;
    for (const Json& s : stages) {
        const int stage = s["stage"].get<int>();
        const int n = s["attempts"].get<int>();
        const int wins = s["wins"].get<int>();
        const Json& stars = s["stars"];
        // Adds up from the top to turn exact star counts into "this many or more": 2, 3 and 4
        // attempts with one, two and three stars give one = 9, two = 7, three = 4.
        const int three = stars[3].get<int>(), two = stars[2].get<int>() + three, one = stars[1].get<int>() + two;
        if (data.empty())
            first = stage;
        // Overwritten on each pass, so the final stage sets the right end of the axis and the
        // attempts in the title. The axis range relies on the stages coming in ascending order.
        last = stage;
        attempts = n;
        // The comparison is strict: with 10 attempts, 4 wins are hard and 5 are not. A hard stage
        // gets a bar of 100, the full height of the plot.
        const bool hard = n > 0 && wins < kHardWinShare * n;
        data += std::to_string(stage) + " " + Percent(wins, n) + " " + Percent(one, n) + " " + Percent(two, n) + " " +
                Percent(three, n) + " " + (hard ? "100" : "0") + "\n";
    }
    std::string script;
    script += "set terminal pngcairo size 1280,640 font \"DejaVu Sans,11\"\n";
    script += "set output\n";  // the standard output
    script += "set title \"Wins and stars per stage (" + std::to_string(attempts) + " attempts each by " + player +
              ", seed " + std::to_string(report["seed"].get<std::uint64_t>()) + ")\"\n";
    script += "set xlabel \"stage\"\nset ylabel \"share of attempts (%)\"\n";
    // gnuplot does the sum itself: stages 1 to 20 span 0.5 to 20.5, which leaves room for the
    // outer bars, 0.9 wide.
    script += "set xrange [" + std::to_string(first) + "-0.5:" + std::to_string(last) + "+0.5]\n";
    script += "set yrange [0:100]\nset ytics 10\nset grid ytics\n";
    script += last - first < 40 ? "set xtics 1\n" : "set xtics out\n";
    script += "set key outside right top\nset boxwidth 0.9\nset style fill transparent solid 0.18 noborder\n";
    // Inline data block with the columns stage, wins, one star or more, two or more, three, and
    // hard bar; the column numbers after "using" below depend on this order.
    script += "$d << EOD\n" + data + "EOD\n";
    script += "plot $d using 1:6 with boxes lc rgb \"#d03030\" title \"hard: under " +
              std::to_string(static_cast<int>(kHardWinShare * 100)) + "% wins\", \\\n";
    // Wins last and thin, so that they show on top of the one-star line they often follow.
    script += "  $d using 1:3 with linespoints lw 6 pt 9 ps 1.6 lc rgb \"#f0b020\" title \"1 star or more\", \\\n";
    script += "  $d using 1:4 with linespoints lw 2 pt 5 lc rgb \"#2070c0\" title \"2 stars or more\", \\\n";
    script += "  $d using 1:5 with linespoints lw 2 pt 13 lc rgb \"#30a040\" title \"3 stars\", \\\n";
    script += "  $d using 1:2 with linespoints lw 2 pt 7 lc rgb \"#202020\" title \"wins\"\n";
    return script;
}

bool BalancePlot::Write(const Json& report, const std::string& player, const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    // The program in a file of our own; gnuplot gets its name as an argument.
    std::string scriptPath = (fs::temp_directory_path() / "deepfold-plot-XXXXXX").string();
    // mkstemp creates the file and writes its final name over the X's, so scriptPath must be a
    // writable string.
    const int scriptFd = ::mkstemp(scriptPath.data());
    if (scriptFd < 0) {
        error = std::string("cannot make a temporary file: ") + std::strerror(errno);
        return false;
    }
    const std::string script = Script(report, player);
    // A short write counts as a failure too, so gnuplot does not get half a program.
    const bool scriptWritten = ::write(scriptFd, script.data(), script.size()) == static_cast<ssize_t>(script.size());
    ::close(scriptFd);
    // This empties an existing file at path before gnuplot starts, so an earlier picture does not
    // outlast a failed run.
    const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int errPipe[2] = {-1, -1};
    bool ok = false;
    if (!scriptWritten) {
        error = "cannot write a temporary file";
    } else if (out < 0) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
    } else if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        error = std::string("cannot start gnuplot: ") + std::strerror(errno);
    } else {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        // The copies made on 1 and 2 stay open in gnuplot, while the original descriptors close
        // there through O_CLOEXEC.
        posix_spawn_file_actions_adddup2(&actions, out, 1);
        posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
        char name[] = "gnuplot";
        char* argv[] = {name, scriptPath.data(), nullptr};
        pid_t pid = 0;
        // posix_spawnp returns the error number itself, which is why the messages below use
        // spawned and not errno.
        const int spawned = ::posix_spawnp(&pid, name, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(errPipe[1]);
        std::string messages;
        char buf[4096];
        // Reads until the write end is closed everywhere, which is why the parent closes its own
        // copy first; otherwise read would wait forever. Emptying the pipe before waitpid also
        // keeps gnuplot from blocking on a full one. An interrupted read is tried again.
        for (ssize_t n; spawned == 0 && (n = ::read(errPipe[0], buf, sizeof buf)) != 0;)
            if (n > 0)
                messages.append(buf, static_cast<std::size_t>(n));
            else if (errno != EINTR)
                break;
        ::close(errPipe[0]);
        int status = 0;
        if (spawned != 0)
            error = spawned == ENOENT ? "gnuplot is not installed (scripts/install-deps.sh installs it)"
                                      : std::string("cannot start gnuplot: ") + std::strerror(spawned);
        else if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            error = "gnuplot could not draw the plot: " + FirstLine(messages);
        else
            ok = true;
    }
    if (out >= 0)
        ::close(out);
    std::error_code ec;
    fs::remove(scriptPath, ec);
    // Only a file that was opened here is removed; when the open failed, whatever is at path
    // stays.
    if (!ok && out >= 0)
        fs::remove(path, ec);
    return ok;
}

}  // namespace cli

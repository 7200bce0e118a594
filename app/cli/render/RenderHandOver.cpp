// deepfold-cli's render: the words go to deepfold-cli-render beside this program, which draws.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/cli/render/RenderRun.h"

namespace cli {

// Hands the command's words over by replacing this process with the drawing program, so the
// drawer's exit status becomes the command's own.
int RunRender(const Args& args, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path drawer = self.parent_path() / "deepfold-cli-render";
    std::vector<std::string> words{drawer.string(), "render"};
    words.insert(words.end(), args.Words().begin(), args.Words().end());
    // Holds pointers into the strings of words, so words must not change once this is filled.
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    // A successful execv discards this process's memory, and text still buffered in the streams
    // with it.
    out.flush();
    err.flush();
    if (!ec)
        ::execv(drawer.c_str(), argv.data());
    // Reached only when the link could not be read or execv failed, since execv does not return
    // otherwise.
    err << kRenderTool << ": cannot start " << drawer << ", which draws ("
        << (ec ? ec.message() : std::strerror(errno)) << ")\n";
    return kExitProblems;
}

}  // namespace cli

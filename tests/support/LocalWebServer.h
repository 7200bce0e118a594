// Starts tests/support/web_server.py on a free loopback port for the life of the object.
#pragma once
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

// Runs the script as a child process whose standard output is a pipe, and reads the port from its
// first line, so the constructor blocks until that line or the end of the output. A failed step
// leaves no valid pid or port, so Running() has to be checked before Url() is used.
class LocalWebServer {
public:
    // Serves the files of folder under /files/.
    explicit LocalWebServer(const std::filesystem::path& folder) {
        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string script = std::string(DEEPFOLD_SOURCE_DIR) + "/tests/support/web_server.py";
        const std::string dir = folder.string();
        char* argv[] = {const_cast<char*>("python3"), const_cast<char*>(script.c_str()), const_cast<char*>(dir.c_str()),
                        nullptr};
        if (posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its own write end before reading: otherwise a child that exits
        // without printing would never give end of file, and fgets would wait for ever.
        close(out[1]);
        // The first line is the port; it comes once the server listens.
        if (FILE* f = fdopen(out[0], "r")) {
            char line[32] = {};
            if (fgets(line, sizeof line, f))
                port_ = std::atoi(line);
            fclose(f);
        } else {
            close(out[0]);
        }
    }
    ~LocalWebServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Waiting reaps the child, so no zombie remains and the process has ended before the
            // destructor returns.
            waitpid(pid_, nullptr, 0);
        }
    }
    LocalWebServer(const LocalWebServer&) = delete;
    LocalWebServer& operator=(const LocalWebServer&) = delete;

    bool Running() const { return pid_ > 0 && port_ > 0; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

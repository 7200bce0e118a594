// Runs `deepfold-cli play` in the test's process: a data folder with the fixture levels, scripts
// in a temporary folder, and a comparison with expected files that names the first line differing.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/cli/Cli.h"
#include "tests/support/PlainStages.h"
#include "tests/support/TempFolder.h"

class PlayFixture : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    struct Result {
        int rc = -1;
        std::string out;
        std::string err;
        Json json;  // the output parsed, or discarded
    };

    static std::filesystem::path Source(const std::string& rel) { return std::filesystem::path(DEEPFOLD_SOURCE_DIR) / rel; }
    static std::filesystem::path Fixture(const std::string& name) { return Source("tests/app/fixtures/play") / name; }

    PlayFixture() : temp_("play") {}

    // The shipped data with the fixture's level table in place of the shipped one.
    std::string FixtureData() {
        const std::filesystem::path data = temp_.Path() / "data";
        if (!std::filesystem::exists(data)) {
            std::filesystem::copy(Source("data"), data, std::filesystem::copy_options::recursive);
            std::filesystem::copy_file(Fixture("LevelTbl.csv"), data / "tables/LevelTbl.csv",
                                       std::filesystem::copy_options::overwrite_existing);
            testsupport::DropStageContent(data / "tables", {2});
        }
        return data.string();
    }
    // The shipped tables with stage 2 as it was recorded in this folder's runs: a plain stage,
    // before it taught the mine scope on its own start cells.
    std::string PlainData() {
        const std::filesystem::path data = temp_.Path() / "plain-data";
        if (!std::filesystem::exists(data)) {
            std::filesystem::copy(Source("data"), data, std::filesystem::copy_options::recursive);
            testsupport::DropStageContent(data / "tables", {2});
        }
        return data.string();
    }

    std::string WriteFile(const std::string& name, const std::string& text) {
        const std::filesystem::path p = temp_.Path() / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    std::filesystem::path TempPath(const std::string& name) const { return temp_.Path() / name; }

    Result Play(std::vector<std::string> words) { return RunCommand("play", std::move(words)); }

    // deepfold-cli COMMAND WORDS…, its standard output read as JSON.
    static Result RunCommand(const std::string& command, std::vector<std::string> words) {
        words.insert(words.begin(), command);
        std::ostringstream out, err;
        Result r;
        r.rc = cli::Run(words, out, err);
        r.out = out.str();
        r.err = err.str();
        r.json = Json::parse(r.out, nullptr, false);
        return r;
    }

    // The JSON, written with one value per line, against fixtures/play/NAME.json; the first line
    // that differs is named. DEEPFOLD_UPDATE_GOLDEN=1 writes the file instead.
    static void ExpectGolden(const std::string& name, const Json& actual) {
        const std::filesystem::path file = Fixture(name + ".json");
        const std::string text = actual.dump(2) + "\n";
        if (std::getenv("DEEPFOLD_UPDATE_GOLDEN")) {
            std::ofstream(file, std::ios::binary) << text;
            return;
        }
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << "no expected file " << file << " (DEEPFOLD_UPDATE_GOLDEN=1 writes it)";
        std::stringstream expected;
        expected << in.rdbuf();
        std::istringstream e(expected.str()), a(text);
        std::string el, al;
        for (int line = 1;; ++line) {
            const bool moreE = static_cast<bool>(std::getline(e, el));
            const bool moreA = static_cast<bool>(std::getline(a, al));
            if (!moreE && !moreA)
                return;
            if (!moreE || !moreA || el != al) {
                ADD_FAILURE() << name << ".json: line " << line << " differs\n  expected: "
                              << (moreE ? el : "(end)") << "\n  actual:   " << (moreA ? al : "(end)");
                return;
            }
        }
    }

private:
    testsupport::TempFolder temp_;
};

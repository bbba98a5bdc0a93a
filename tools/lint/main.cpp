// zembrit-lint: checks the game's question bank and story collection (see README).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "ContentLint.h"
#include "engine/assets/Resources.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SdlFolders.h"
#include "engine/sdl/SdlTextMeasurer.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kUsage = "usage: zembrit-lint [--assets DIR] FILE...\n";
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    fs::path assets;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--assets" && i + 1 < args.size()) {
            assets = args[++i];
        } else if (args[i].starts_with("--")) {
            std::cerr << "zembrit-lint: unknown flag " << args[i] << "\n" << kUsage;
            return 2;
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    if (assets.empty()) {
        assets = engine::SdlFolders::Base() / "assets";
    }
    try {
        engine::Resources::SetRoot(assets);
        engine::FontLibrary fonts(assets / "Fonts");
        engine::SdlTextMeasurer measurer(fonts);
        LabelFit fit(measurer);
        FontCoverage coverage(fonts);
        ContentLint lint(fit, coverage);
        int problems = 0;
        for (const std::string& file : files) {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                std::cout << file << ":-: cannot be read\n";
                ++problems;
                continue;
            }
            std::stringstream text;
            text << in.rdbuf();
            for (const std::string& problem : lint.Check(file, text.str())) {
                std::cout << problem << "\n";
                ++problems;
            }
            if (const auto& shares = lint.Shares()) {
                std::cout << file << ": " << shares->Summary() << "\n";
            }
        }
        return problems == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "zembrit-lint: " << e.what() << "\n";
        return 2;
    }
}

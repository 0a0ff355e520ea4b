// asset_gen: builds the placeholder asset pack from its declarative source.
//
//   asset_gen SOURCE_DIR OUTPUT_DIR
//
// Reads every SOURCE_DIR/*.txt in name order (see assets/pack/README.md for the directives),
// generates all files in memory and writes them under OUTPUT_DIR. Any error in the source
// fails the run (exit 1) and writes nothing.

#include "Diagnostics.h"
#include "PackOutput.h"
#include "PackWriter.h"
#include "PlanReader.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> sourceFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: asset_gen SOURCE_DIR OUTPUT_DIR\n");
        return 2;
    }
    const fs::path sourceRoot(argv[1]);
    assetgen::Diagnostics diagnostics;
    const std::vector<fs::path> files = sourceFiles(sourceRoot);
    if (files.empty()) {
        diagnostics.error(sourceRoot.string(), "no *.txt pack source files");
    }
    assetgen::PlanReader reader(diagnostics);
    for (const fs::path& file : files) {
        reader.addFile(file.string(), file.filename().string());
    }
    const assetgen::PackPlan plan = reader.read();
    assetgen::PackOutput out;
    assetgen::PackWriter::write(plan, sourceRoot.string(), out, diagnostics);
    if (diagnostics.errorCount() > 0) {
        std::fprintf(stderr, "asset_gen: %d error(s); pack not written\n", diagnostics.errorCount());
        return 1;
    }
    if (!out.write(argv[2], diagnostics)) {
        return 1;
    }
    std::printf("asset_gen: %zu files in %s\n", out.files().size(), argv[2]);
    return 0;
}

/*
 * Runs the stagec executable through the shell on small source files in a temporary directory,
 * then checks its exit code, error text and output tables. The runs have separate output folders,
 * so a refusal shows as a folder that does not exist. They share err.txt, which the next run
 * overwrites, so it has to be read before that.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace {

// A file that cannot be opened reads as an empty string, so a missing table shows up as a failed
// comparison.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

// The program as the build runs it: tables written for good sources; for a fault, every fault on
// stderr with file and line, exit code 1 and nothing written.
TEST(StagecTool, WritesTablesOrRefusesWithoutWriting) {
    testsupport::TempDir dir;
    // Each temporary stream closes at the end of its statement, so the contents are on disk before
    // the tool starts.
    std::ofstream(dir / "a.map") << "moves 9\nscore 900\ncolours red green blue\nmission Score 0 100\n";
    std::ofstream(dir / "stages.txt") << "1 0 0 a@1\n";
    std::ofstream(dir / "bad.txt") << "1 0 0 a@1\n3 0 0 a@12\n";
    const auto stagec = [&](const std::string& out, const std::string& stages) {
        const std::string cmd = std::string(TQ_STAGEC_EXE) + " " + (dir / out).string() + " " +
                                (dir / stages).string() + " " + (dir / "a.map").string() + " 2> " +
                                (dir / "err.txt").string();
        const int status = std::system(cmd.c_str());
        // A run ended by a signal gives -1, which matches neither expected code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    ASSERT_EQ(stagec("good", "stages.txt"), 0) << ReadAll(dir / "err.txt");
    EXPECT_EQ(ReadAll(dir / "good" / "StageData_Kor.tsv"),
              "1\t0\t0\t1\ta\t\t\t\t\t\t1\t0\t0\t0\t0\t0\t0\t0\t0\n");
    EXPECT_EQ(ReadAll(dir / "good" / "MapData_Kor.tsv"),
              "a\t9\t1\t0\t0\t0\t100\t0\t0\t0\t0\t900\t1\t0\t0\t1\t1\t0\t0\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "good" / "a_Kor.tsv"));

    EXPECT_EQ(stagec("refused", "bad.txt"), 1);
    const std::string bad = (dir / "bad.txt").string();
    EXPECT_EQ(ReadAll(dir / "err.txt"), bad + ":2: map \"a\": way point 12 is outside 1..9\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "refused"));

    EXPECT_EQ(stagec("missing", "none.txt"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// The quorvy-server program itself: --help, start-up on a free port with
// local defaults, and a graceful stop on SIGTERM that keeps committed data.

#include "server/tests/test_support.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <regex>

namespace quorvy::server::testing {
namespace {

/// A running quorvy-server child process.
class ServerProcess {
public:
    // Forks, turns the child into the server with workDir as its current directory and its stdout
    // on a pipe, and keeps the read end for line(). Only stdout is captured; stderr stays with the
    // test run.
    ServerProcess(const std::vector<std::string>& args, const std::string& workDir,
                  const std::vector<std::pair<std::string, std::string>>& environment = {})
    {
        int out[2];
        // Leaves pid_ at -1 and output_ null, so the destructor has nothing to end and line()
        // returns "".
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            // _exit and not exit: the child holds a copy of the test's stdio buffers and exit
            // handlers, which must not run a second time.
            if (::chdir(workDir.c_str()) != 0) ::_exit(127);
            // The 1 overwrites a variable of the same name inherited from the test run.
            for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
            std::vector<char*> argv;
            std::string program = QUORVY_SERVER_BINARY;
            argv.push_back(program.data());
            // argv wants writable char pointers and args is const, so the child points into its
            // own copies, which live until execv replaces the process.
            std::vector<std::string> copy = args;
            for (auto& a : copy) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent has just closed its write end; with it open, fgets would never see the end of
        // the output after the child exits. fclose later closes this descriptor too.
        output_ = ::fdopen(out[0], "r");
    }

    ~ServerProcess()
    {
        // After stop() has reaped the child its number may belong to another process, so it must
        // not be signalled again.
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (output_) std::fclose(output_);
    }

    /// The next line the program prints ("" at the end).
    std::string line()
    {
        char buffer[512];
        // The newline stays in the result, so a blank line is "\n" and "" can only mean the end. A
        // line over 511 characters arrives in pieces.
        if (!output_ || !std::fgets(buffer, sizeof buffer, output_)) return {};
        return buffer;
    }

    /// Sends the signal and waits for the exit code (-1 when it does not end within 15 s).
    int stop(int signal)
    {
        ::kill(pid_, signal);
        // 1500 polls with 10 ms between them make the 15 s. WNOHANG returns at once while the
        // child still runs.
        for (int i = 0; i < 1500; ++i) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                // A child ended by the signal itself also gives -1, so an exit code of 0 proves
                // that the server handled the signal.
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            ::usleep(10000);
        }
        return -1;
    }

    /// The port from the "listening on" line.
    std::uint16_t port()
    {
        static const std::regex listening("listening on http://127\\.0\\.0\\.1:([0-9]+)");
        for (int i = 0; i < 10; ++i) {
            const std::string text = line();
            std::smatch m;
            if (std::regex_search(text, m, listening)) return static_cast<std::uint16_t>(std::stoi(m[1]));
            // The output has ended, so waiting for more lines is pointless; 0 tells the caller
            // that no port was found.
            if (text.empty()) break;
        }
        return 0;
    }

private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
    bool exited_ = false;
};

TEST(ProcessTest, HelpListsTheSettings)
{
    TempDir dir;
    ServerProcess help({"--help"}, dir.path());
    std::string text;
    for (std::string l = help.line(); !l.empty(); l = help.line()) text += l;
    EXPECT_NE(text.find("--listen HOST:PORT"), std::string::npos);
    EXPECT_NE(text.find("QUORVY_DB"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file("server-data")));  // --help touches nothing
}

TEST(ProcessTest, StartsWithLocalDefaultsAndStopsGracefullyKeepingData)
{
    TempDir dir;
    const ChildDatabase database = childDatabase();
    // Port 0 lets the system pick a free port, which port() then reads from the output.
    std::vector<std::string> args = {"--listen", "127.0.0.1:0", "--password-cost", "min", "--log-level", "warn"};
    args.insert(args.end(), database.args.begin(), database.args.end());
    {
        // The braces end this server before the second one starts on the same folder and database.
        ServerProcess server(args, dir.path(), database.environment);
        const std::uint16_t port = server.port();
        ASSERT_NE(port, 0);
        TestHttpClient client(port);
        EXPECT_EQ(client.json("POST", "/auth/register", {{"displayName", "Sam"}, {"email", "sam@example.com"},
                                                         {"password", "password1"}, {"avatarKey", "cat"}}).status,
                  201);
        EXPECT_EQ(takeCodeFromMailFolder(dir.file("server-data/mail"), "sam@example.com").size(), 6u);
        EXPECT_EQ(server.stop(SIGTERM), 0);
    }
    EXPECT_EQ(std::filesystem::exists(dir.file("server-data/quorvy.db")), !onPostgres());
    const auto perms = std::filesystem::status(dir.file("server-data")).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::others_all, std::filesystem::perms::none);

    ServerProcess again(args, dir.path(), database.environment);
    const std::uint16_t port = again.port();
    ASSERT_NE(port, 0);
    TestHttpClient client(port);
    // The account made before the restart is there (still waiting for verification).
    EXPECT_EQ(client.json("POST", "/auth/login", {{"email", "sam@example.com"}, {"password", "password1"}}).status, 403);
    EXPECT_EQ(again.stop(SIGINT), 0);
}

TEST(ProcessTest, RefusesBadSettings)
{
    TempDir dir;
    ServerProcess bad({"--listen", "nowhere"}, dir.path());
    // Signal 0 delivers nothing, so this only waits for the program to end by itself with code 2.
    EXPECT_EQ(bad.stop(0), 2);
}

}  // namespace
}  // namespace quorvy::server::testing

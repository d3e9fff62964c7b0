#pragma once
// Sub-commands of quorvy-tools register themselves here at static-initialisation time.

#include <stdexcept>
#include <string>
#include <vector>

namespace quorvy::tools {

using Args = std::vector<std::string>;

/// One sub-command: its name, a one-line help text and its entry point (returns the exit code).
struct ToolCommand {
    std::string name;
    std::string help;
    int (*run)(const Args& args);
};

/// All registered commands, in registration order.
std::vector<ToolCommand>& toolCommands();

/// Registers a command; used through QUORVY_TOOL.
struct ToolRegistration {
    ToolRegistration(std::string name, std::string help, int (*run)(const Args&));
};

/// A mistake in the command line: the command prints it and exits with status 2.
struct UsageError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

/// Returns the value after `--flag`, or `fallback` when the flag is absent; throws UsageError
/// when the flag is there without a value.
std::string flagValue(const Args& args, const std::string& flag, const std::string& fallback = {});
/// True when `--flag` appears among the arguments.
bool hasFlag(const Args& args, const std::string& flag);

}  // namespace quorvy::tools

#define QUORVY_TOOL_CONCAT2(a, b) a##b
#define QUORVY_TOOL_CONCAT(a, b) QUORVY_TOOL_CONCAT2(a, b)
#define QUORVY_TOOL(name, help, fn) \
    static ::quorvy::tools::ToolRegistration QUORVY_TOOL_CONCAT(quorvyTool_, __LINE__){name, help, fn}

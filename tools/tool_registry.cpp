/*
 * Keeps the list of commands that registrations fill during static initialisation, and looks up
 * flags in a command's arguments.
 */
#include "tools/tool_registry.h"

#include <algorithm>
#include <stdexcept>

namespace quorvy::tools {

std::vector<ToolCommand>& toolCommands() {
    // Created on the first call, so registrations in other source files find it ready whatever
    // order they run in.
    static std::vector<ToolCommand> commands;
    return commands;
}

ToolRegistration::ToolRegistration(std::string name, std::string help, int (*run)(const Args&)) {
    toolCommands().push_back({std::move(name), std::move(help), run});
}

std::string flagValue(const Args& args, const std::string& flag, const std::string& fallback) {
    // When a flag is repeated, its first occurrence counts.
    auto it = std::find(args.begin(), args.end(), flag);
    if (it == args.end()) return fallback;
    // A flag given without its value is a mistake, never a silent default.
    if (std::next(it) == args.end() || std::next(it)->rfind("--", 0) == 0) throw UsageError(flag + " needs a value");
    return *std::next(it);
}

bool hasFlag(const Args& args, const std::string& flag) {
    return std::find(args.begin(), args.end(), flag) != args.end();
}

}  // namespace quorvy::tools

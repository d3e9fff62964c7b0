// quorvy-tools COMMAND [options]: runs the product's generators, solvers and engines headless,
// so tests, benchmarks and people at a terminal all call the code players get.

#include "tools/tool_registry.h"

#include <iostream>

int main(int argc, char** argv) {
    using namespace quorvy::tools;
    const std::string command = argc > 1 ? argv[1] : "";
    if (command.empty() || command == "--help" || command == "help") {
        std::cout << "Usage: quorvy-tools COMMAND [options]\n\nCommands:\n";
        for (const auto& c : toolCommands()) std::cout << "  " << c.name << "  " << c.help << "\n";
        return command.empty() ? 2 : 0;
    }
    for (const auto& c : toolCommands()) {
        if (c.name == command) {
            Args args(argv + 2, argv + argc);
            try {
                return c.run(args);
            } catch (const UsageError& e) {
                std::cerr << "quorvy-tools " << command << ": " << e.what() << "\n";
                return 2;
            } catch (const std::exception& e) {
                std::cerr << "quorvy-tools " << command << ": " << e.what() << "\n";
                return 1;
            }
        }
    }
    std::cerr << "quorvy-tools: unknown command '" << command << "' (try --help)\n";
    return 2;
}

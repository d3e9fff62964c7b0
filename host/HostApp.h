#pragma once

namespace quorvy {
/// Runs the program: parses options, builds the context, opens the window, runs the loop.
int runHost(int argc, char** argv);
}  // namespace quorvy

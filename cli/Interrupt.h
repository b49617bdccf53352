#pragma once
// Ctrl+C, or a plain kill, ends a command that follows the printer between two looks, so it
// leaves with its output whole and status 0. The one place the program meets signals.
namespace cli {

void catchInterrupt();
bool interrupted();

} // namespace cli

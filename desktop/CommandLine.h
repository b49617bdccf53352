#pragma once
// --help and --version of the console and the panel, answered before the application object
// exists: Qt cannot start without a display, and these two must work over ssh too.
namespace desktop {

// Prints the usage (-h, --help, --ajuda) or the program's name and version (-v, --version) on
// standard output and returns 0; returns -1 when neither was asked, and the program goes on.
int answerInfoOptions(int argc, char **argv, const char *program, const char *usage);

} // namespace desktop

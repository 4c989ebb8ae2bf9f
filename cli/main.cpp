// quorzel: the command-line front end on the same engine and the same plan rules as the window.
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "Version.h"
#include "platform/Platform.h"

int main(int argc, char** argv) {
    using namespace quorzel::cli;
    // Sizes are shown with the decimal separator of the user's locale.
    std::setlocale(LC_ALL, "");
    // Paths are UTF-8 throughout; on Windows argv would hold them in the ANSI code page.
    std::vector<std::string> args = quorzel::platform::ProgramArguments(argc, argv);
    if (!args.empty()) args.erase(args.begin());
    if (args.empty()) {
        std::fputs(ProgramUsage().c_str(), stderr);
        return kExitRefused;
    }
    const std::string name = args.front();
    if (name == "--help" || name == "-h") {
        std::fputs(ProgramUsage().c_str(), stdout);
        return kExitSuccess;
    }
    if (name == "--version") {
        std::printf("quorzel %s\n", QUORZEL_VERSION_TEXT);
        return kExitSuccess;
    }
    args.erase(args.begin());
    for (const Command& command : Commands())
        if (command.name == name) return command.run(args);
    std::fprintf(stderr, "quorzel: unknown command '%s'\n\n%s", name.c_str(), ProgramUsage().c_str());
    return kExitRefused;
}

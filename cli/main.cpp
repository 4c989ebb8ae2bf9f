// quorzel: the command-line front end on the same engine and the same plan rules as the window.
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "platform/Platform.h"

namespace {

constexpr const char* kUsage =
    "Usage:\n"
    "  quorzel split (--pieces N | --size N{MB|KB|B}) [--buffered] SOURCE OUTDIR\n"
    "  quorzel merge [--buffered] PIECE OUTFILE\n"
    "  quorzel --help | --version\n"
    "\n"
    "split  cuts SOURCE into pieces SOURCE.QuorzelSp0, SOURCE.QuorzelSp1, ... in OUTDIR and leaves\n"
    "       SOURCE.bat beside them, which joins the pieces with the Windows copy command.\n"
    "       --pieces N   N pieces (2 to 999)\n"
    "       --size N     pieces of N MB, KB or B (bytes), for example --size 100MB\n"
    "       --buffered   copy through the file cache in 400 KiB blocks even where the pieces\n"
    "                    would be copied unbuffered (10 MB or more, a multiple of 4096 bytes)\n"
    "merge  joins the set that PIECE belongs to, from piece 0 on, into the new file OUTFILE; a set\n"
    "       with a missing piece is refused.\n"
    "       --buffered   copy through the file cache in 400 KiB blocks even where the first piece\n"
    "                    (10 MB or more, a multiple of 4096 bytes) would choose unbuffered 4 MiB blocks\n"
    "\n"
    "Exit status: 0 success, 1 failure, 2 refused or bad usage, 130 cancelled (Ctrl-C).\n";

}  // namespace

int main(int argc, char** argv) {
    // Sizes are shown with the decimal separator of the user's locale.
    std::setlocale(LC_ALL, "");
    // Paths are UTF-8 throughout; on Windows argv would hold them in the ANSI code page.
    std::vector<std::string> args = quorzel::platform::ProgramArguments(argc, argv);
    if (!args.empty()) args.erase(args.begin());
    if (args.empty()) {
        std::fputs(kUsage, stderr);
        return quorzel::cli::kExitRefused;
    }
    const std::string command = args.front();
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        return quorzel::cli::kExitSuccess;
    }
    if (command == "--version") {
        std::printf("quorzel %s\n", QUORZEL_VERSION);
        return quorzel::cli::kExitSuccess;
    }
    args.erase(args.begin());
    if (command == "split") return quorzel::cli::RunSplit(args);
    if (command == "merge") return quorzel::cli::RunMerge(args);
    std::fprintf(stderr, "quorzel: unknown command '%s'\n\n%s", command.c_str(), kUsage);
    return quorzel::cli::kExitRefused;
}

#include "Commands.h"

namespace quorzel::cli {

namespace {

constexpr std::string_view kExitStatusLine =
    "Exit status: 0 success, 1 failure, 2 refused or bad usage, 130 cancelled (Ctrl-C).\n";

}  // namespace

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"split", "(--pieces N | --size N{MB|KB|B}) [--buffered] SOURCE OUTDIR",
         "Cuts SOURCE into the pieces SOURCE.QuorzelSp0, SOURCE.QuorzelSp1, ... in the existing folder OUTDIR\n"
         "and leaves SOURCE.bat beside them, which joins the pieces with the Windows copy command.\n",
         "  --pieces N   N pieces of equal length, the last one shorter; N from 2 to 998, as a split\n"
         "               into 999 pieces or more is refused\n"
         "  --size N     pieces of N MB, KB or B (bytes), for example --size 100MB\n"
         "  --buffered   copy through the system's file cache in 400 KiB blocks, whatever the piece\n"
         "               length; without it, pieces of 10 MB or more whose length is a multiple of\n"
         "               4096 bytes are copied unbuffered in 4 MiB blocks\n"
         "\n"
         "Ctrl-C stops the split; the pieces written so far are left.\n",
         RunSplit},
        {"merge", "[--buffered] PIECE OUTFILE",
         "Joins the set PIECE belongs to into the new file OUTFILE. PIECE may be any file of the set\n"
         "(movie.avi.QuorzelSp3, or movie.avi.bat); the set is movie.avi.QuorzelSp0, movie.avi.QuorzelSp1, ...\n"
         "in PIECE's folder, counted up from 0. A set with a missing piece is refused.\n",
         "  --buffered   copy through the system's file cache in 400 KiB blocks; without it, a set whose\n"
         "               first piece is 10 MB or more and a multiple of 4096 bytes is copied unbuffered\n"
         "               in 4 MiB blocks\n"
         "\n"
         "Ctrl-C stops the merge; an unbuffered merge then removes OUTFILE, a buffered one leaves it short.\n",
         RunMerge},
    };
    return commands;
}

std::string ProgramUsage() {
    std::string usage = "Usage:\n";
    for (const Command& c : Commands())
        usage.append("  quorzel ").append(c.name).append(" ").append(c.synopsis).append("\n");
    usage.append("  quorzel --help | --version\n");
    for (const Command& c : Commands()) usage.append("\n").append(c.name).append(": ").append(c.summary);
    usage.append("\nquorzel COMMAND --help tells the options of a command.\n").append(kExitStatusLine);
    return usage;
}

std::string CommandUsage(const Command& command) {
    std::string usage = "Usage: quorzel ";
    usage.append(command.name).append(" ").append(command.synopsis).append("\n\n");
    usage.append(command.summary).append("\n").append(command.options).append(kExitStatusLine);
    return usage;
}

}  // namespace quorzel::cli

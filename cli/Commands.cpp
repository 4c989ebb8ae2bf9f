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
         "and leaves beside them SOURCE.sha256, the SHA-256 of every piece and of SOURCE (sha256sum -c reads\n"
         "it), SOURCE.bat, which joins the pieces with the Windows copy command, and SOURCE.sh, which joins\n"
         "them with cat and checks the result.\n",
         "  --pieces N   N pieces of equal length, the last one shorter; N from 2 to 998, as a split\n"
         "               into 999 pieces or more is refused\n"
         "  --size N     pieces of N MB, KB or B (bytes), for example --size 100MB\n"
         "  --buffered   copy through the system's file cache in 400 KiB blocks, whatever the piece\n"
         "               length; without it, pieces of 10 MB or more whose length is a multiple of\n"
         "               4096 bytes are copied unbuffered in 4 MiB blocks\n"
         "\n"
         "Ctrl-C stops the split; the pieces written so far are left.\n",
         RunSplit},
        {"merge", "[--buffered] [--force] PIECE OUTFILE",
         "Joins the set PIECE belongs to into the new file OUTFILE. PIECE may be any file of the set\n"
         "(movie.avi.QuorzelSp3, movie.avi.sha256 or movie.avi.bat). With movie.avi.sha256 beside the pieces\n"
         "the set is the pieces it lists, each checked against its SHA-256 as it is copied; without it,\n"
         "the pieces movie.avi.bat names; without either, movie.avi.QuorzelSp0, movie.avi.QuorzelSp1, ...\n"
         "counted up from 0. A set with a missing or damaged piece is refused.\n",
         "  --buffered   copy through the system's file cache in 400 KiB blocks; without it, a set whose\n"
         "               first piece is 10 MB or more and a multiple of 4096 bytes is copied unbuffered\n"
         "               in 4 MiB blocks\n"
         "  --force      join a set without list or script even though its pieces differ in length\n"
         "\n"
         "Ctrl-C stops the merge; an unbuffered merge then removes OUTFILE, a buffered one leaves it short.\n",
         RunMerge},
        {"verify", "PIECE_OR_LIST",
         "Checks the set PIECE_OR_LIST belongs to against its checksum list (movie.avi.sha256): every listed\n"
         "piece, and the joined file movie.avi when it lies beside them. Given the joined file with its list\n"
         "beside it, checks that file. Names each file that is missing or differs.\n",
         "Exit status 0 when everything checked matches, 1 when something is missing or differs.\n", RunVerify},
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

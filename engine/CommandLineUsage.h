// The command line's usage as text: every command's name, synopsis, summary and options, and the
// exit statuses they share. The quorzel program prints its help from this table and the support
// library's products page lists the same synopses, so the two cannot drift apart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorzel {

struct CommandText {
    std::string_view name;
    std::string_view synopsis;  // the arguments, after "quorzel NAME "
    std::string_view summary;   // what it does, for the program's usage
    std::string_view options;   // its options and what Ctrl-C leaves, for its own help
};

// Every command, in the order the usage lists them. A constant here, so that the program can
// check at compile time that it runs exactly these commands.
inline constexpr CommandText kCommandTexts[] = {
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
     "Ctrl-C stops the split; the pieces written so far are left.\n"},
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
     "Ctrl-C stops the merge; an unbuffered merge then removes OUTFILE, a buffered one leaves it short.\n"},
    {"verify", "PIECE_OR_LIST",
     "Checks the set PIECE_OR_LIST belongs to against its checksum list (movie.avi.sha256): every listed\n"
     "piece, and the joined file movie.avi when it lies beside them. Given the joined file with its list\n"
     "beside it, checks that file. Names each file that is missing or differs.\n",
     "Exit status 0 when everything checked matches, 1 when something is missing or differs.\n"},
};

// The exit statuses every command shares, as one line without its line break.
inline constexpr std::string_view kExitStatusText =
    "Exit status: 0 success, 1 failure, 2 refused or bad usage, 130 cancelled (Ctrl-C).";

// The usage lines, without line breaks: "quorzel NAME SYNOPSIS" for every command in order, then
// the line of the program's own options.
std::vector<std::string> CommandLineSynopses();

}  // namespace quorzel

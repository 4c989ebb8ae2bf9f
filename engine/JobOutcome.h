// How the end of a job is told, the same for the window and the command line: the lines of a
// failure (the headline, the file concerned, the cause) and what an unsuccessful job left.
#pragma once

#include <string>
#include <vector>

#include "JobChannel.h"
#include "MessageCatalogue.h"
#include "PieceSet.h"

namespace quorzel {

// The catalogue key of the first line that tells a failed job: what went wrong, in a word (a
// piece changed or unreadable, the output not written, a name taken); where the cause lies with
// the source or is not known, the program's old headline about the source.
std::string HeadlineKey(const JobResult& result);

// The lines that tell a failed job: the headline, then the file it stumbled over, the cause (the
// engine's own words where it knows it, else the system's reason) and what it left on disk, each
// only when there is something to say.
std::vector<std::string> FailureLines(const JobResult& result, const Catalogue& catalogue = CatalogueText);

// What a job left on disk, in a line ("left on disk: a.QuorzelSp0, a.QuorzelSp1, ..., a.sha256 (9 files)"); empty
// when it left nothing.
std::string LeftoversLine(const JobResult& result, const Catalogue& catalogue = CatalogueText);

// What a successful split checked, as its last line says ("Checked: ...").
std::string SplitChecksLine(const std::string& targetBase);
// What a successful merge of set checked (forced: uneven pieces joined as the user asked), and the
// lines naming pieces beyond the set's list that were left out.
std::string MergeChecksLine(const PieceSet& set, bool forced);
std::vector<std::string> IgnoredPiecesLines(const PieceSet& set);

}  // namespace quorzel

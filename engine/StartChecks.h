// The checks before a split or a merge starts, in the order the window shows their messages.
// They create nothing (but a probe file removed at once) and give their refusals as catalogue
// keys with values; the caller turns them into text.
#pragma once

#include <cstdint>
#include <string>

#include "MessageCatalogue.h"
#include "PieceSet.h"
#include "SplitPlan.h"

namespace quorzel {

// The folder as a worker wants it: absolute and ending in a separator.
std::string FolderWithSeparator(const std::string& folder);

// Refused when folder does not exist, is not a folder, or no file can be created in it (tried
// with a probe file under a name nobody uses, removed at once).
Refusal CheckOutputFolder(const std::string& folder);

// What the user asked for: the source, the output folder, and the plan's mode and figures
// (sourceSize, drive and volumeKind are measured by the check).
struct SplitStart {
    std::string sourcePath;
    std::string outputFolder;
    SplitRequest request;
};

struct SplitStartCheck {
    Refusal refusal;
    std::string sourcePath;  // absolute
    int64_t sourceSize = 0;  // as measured
    std::string targetBase;  // the output folder with a separator, and PiecesBaseName of the source
    SplitPlan plan;          // the fixed plan: piece size, count, strategy
};

// The checks of a split's source, in order: something there (txt_SourceMissing) that is a file
// (txt_SourceIsAFolder, txt_SourceIsAPipe, txt_SourceIsADevice, txt_SourceNotAFile) with a name
// the checksum list can hold (txt_SourceNameUnfit), not empty (Lbl_lan29) and readable
// (txt_SourceUnreadable). size receives its length when it passes.
Refusal CheckSplitSource(const std::string& sourcePath, int64_t* size = nullptr);
// The name the pieces of a source take: the file name the user gave, even for a link.
std::string PiecesBaseName(const std::string& sourcePath);

// The checks before a split, in order: a source and a folder given; the source's checks above;
// the folder usable, with room for the source, and free of names the split would take (files of
// any kind whose names begin with the source's name, and folders where a piece, the list or a
// script goes; an unfinished earlier split's leftovers are named); then the plan (too many
// pieces, a count of one, no size, a piece not smaller than the source, the size limit of a FAT
// or FAT32 volume).
SplitStartCheck CheckSplitStart(const SplitStart& start);

// The checks before a merge of set into outputPath, in order: an output that is a folder or
// exists, an output in the set's folder named like one of its pieces (base.QuorzelSp..., any
// letter case), a list that marks the set unfinished or a list or script that cannot be read,
// listed pieces that are missing (each named), a listed piece of another length, a counted set
// with a gap before pieces that exist, an empty set, an unusable output folder, the size limit
// of a FAT or FAT32 output volume, free space. CheckMergeRequest followed by CheckMergeRoom.
Refusal CheckMergeStart(const PieceSet& set, const std::string& outputPath);
// All of those but the last: what the request itself gets wrong. The window asks its question
// after these and measures the room after the answer.
Refusal CheckMergeRequest(const PieceSet& set, const std::string& outputPath);
// The last: room on the output's volume for the whole set.
Refusal CheckMergeRoom(const PieceSet& set, const std::string& outputPath);

// The part of those checks that concerns the set alone, in the same order: an unfinished set, a
// list that is not a file, an unreadable list or script, missing listed pieces, a listed piece of another length, a
// gap.
Refusal CheckSetRecord(const PieceSet& set);

// For a set neither a list nor a script defines: refused when a piece's length is not the one a
// split would give it (the caller may join anyway when the user insists).
Refusal CheckPieceLengths(const PieceSet& set);

}  // namespace quorzel

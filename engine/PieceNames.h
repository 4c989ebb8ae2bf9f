// How pieces, their set and their join script are named: movie.avi is cut into
// movie.avi.QuorzelSp0, movie.avi.QuorzelSp1, ... with the script movie.avi.bat beside them.
// Indexes are not padded, so piece 10 sorts before piece 2 by name; readers count the index up
// from 0. The split, the listing of a set and the command line all name files through here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quorzel {

inline constexpr const char* kPieceSuffix = ".QuorzelSp";
inline constexpr const char* kScriptSuffix = ".bat";

// Where the file name of path starts: after its last folder separator ('/' everywhere, and the
// platform's own).
std::size_t FileNameStart(const std::string& path);
// What follows the last folder separator of path.
std::string FileNamePart(const std::string& path);

// The bare name of piece index of a source named sourceName.
std::string PieceName(const std::string& sourceName, int64_t index);
// The path of piece index of a target base (the output folder followed by the source's name).
std::string PiecePath(const std::string& targetBase, int64_t index);
// The join script beside the pieces of a target base.
std::string ScriptPath(const std::string& targetBase);
// A path without its last extension: the base of the set any of its files (a piece, the script)
// belongs to.
std::string PieceSetBase(const std::string& anyPath);
// The index of the folder entry entryName when it is named like a piece of the set of setName
// (the suffix in any letter case, then decimal digits only); -1 otherwise.
int64_t PieceIndexOf(const std::string& entryName, const std::string& setName);

// Whether a source of this file name can have a join script. The script is read by the Windows
// command interpreter, so the name must be one Windows can hold: a quote would end the name's
// quotes and let the rest run as commands, a line break would start a new command, and a
// backslash or colon would make the script read or write outside its own folder.
bool NameFitsScript(const std::string& name);
// The script's one line for the pieces' bare names and the target's bare name, in the bytes it
// is written with: "copy/b " with the quoted names joined by "+", one space, the quoted target,
// CR LF, in the ANSI code page. A "%" stands doubled, as the interpreter reads "%%" as the sign.
std::string JoinScriptLine(const std::vector<std::string>& pieceNames, const std::string& targetName);

}  // namespace quorzel

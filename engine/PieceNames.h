// How pieces, their set, its checksum list and its join scripts are named: movie.avi is cut into
// movie.avi.QuorzelSp0, movie.avi.QuorzelSp1, ... with movie.avi.sha256, movie.avi.bat and
// movie.avi.sh beside them.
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
inline constexpr const char* kShellScriptSuffix = ".sh";
inline constexpr const char* kListSuffix = ".sha256";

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
// The shell script and the checksum list beside the pieces of a target base.
std::string ShellScriptPath(const std::string& targetBase);
std::string ListPath(const std::string& targetBase);
// A path without its last extension: the base of the set any of its files (a piece, the script)
// belongs to.
std::string PieceSetBase(const std::string& anyPath);
// Whether path is named as one of its set's files: a piece, the checksum list or a join script
// (suffixes in any letter case). Any other file lists no set of its own.
bool NamesASetFile(const std::string& path);
// The index of the folder entry entryName when it is named like a piece of the set of setName
// (the suffix in any letter case, then decimal digits only); -1 otherwise.
int64_t PieceIndexOf(const std::string& entryName, const std::string& setName);

// Whether a source of this file name can be split at all: the checksum list and the shell script
// take a name per line, so it must hold no control character (a line break above all).
bool NameFitsList(const std::string& name);
// Whether the name holds only characters a Windows file name can hold. In the batch script a
// quote would end the name's quotes and let the rest run as commands, a line break would start a
// new command, and a backslash or colon would make the script read or write outside its own folder.
bool NameFitsScript(const std::string& name);
// Whether the pieces of a source of this file name get a batch script: the name fits it (above)
// and is not one Windows reserves for a device (aux, con, nul, prn, com1 to com9, lpt1 to lpt9, in
// any letter case and with any extension), under which copy/b would read or write the device.
// Without the script the set still has its list and its shell script.
bool NameGetsBatchScript(const std::string& name);
// How the batch script's text is encoded. The command interpreter reads a batch file in the
// console's code page, the OEM one: an all-ASCII name needs nothing; a name the OEM code page holds
// is written in it; any other name gets a first line that switches the console to UTF-8 (which
// Windows 10 and later honour for the rest of the file) and the line in UTF-8.
enum class ScriptForm { Plain, OemCodePage, Utf8 };
ScriptForm JoinScriptFormFor(const std::string& targetName);
// The batch script for the pieces' bare names and the target's bare name, in the bytes it is
// written with: "copy/b " with the quoted names joined by "+", one space, the quoted target, CR LF,
// in the form above. A "%" stands doubled, as the interpreter reads "%%" as the sign.
std::string JoinScriptLine(const std::vector<std::string>& pieceNames, const std::string& targetName);
// The shell script for the same names, UTF-8 with LF: it joins the pieces in its own folder with
// cat, in order, and checks them and the result against the checksum list listName with
// sha256sum (or shasum where that is missing). Every name stands in single quotes.
std::string JoinShellScript(const std::vector<std::string>& pieceNames, const std::string& targetName,
                            const std::string& listName);

}  // namespace quorzel

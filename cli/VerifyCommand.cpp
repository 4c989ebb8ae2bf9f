// quorzel verify PIECE_OR_LIST
//
// Checks a set against its checksum list: every listed piece present and hashing as listed, the
// pieces joined hashing as the whole-file line says, and the joined file too when it lies beside
// them. Given the joined file itself (with its list beside
// it), checks that file alone. Names what differs; exit 0 when everything checked matches, 1
// otherwise.
#include <cstdio>

#include "ChecksumList.h"
#include "CliSupport.h"
#include "Commands.h"
#include "PieceSet.h"
#include "platform/Platform.h"

namespace quorzel::cli {

namespace {

// "path: OK" or "path: FAILED"; true when it matched.
bool CheckFile(const std::string& path, const Digest& expected) {
    const auto digest = FileDigest(path);
    const bool ok = digest && *digest == expected;
    std::printf("%s: %s\n", path.c_str(), ok ? "OK" : digest ? "FAILED" : "FAILED (cannot be read)");
    return ok;
}

}  // namespace

int RunVerify(const std::vector<std::string>& args) {
    CommandLine line;
    if (const auto exit =
            ReadArguments("verify", args, {}, {}, 1, "give a piece, the set's list or the joined file.", line))
        return *exit;
    const std::string given = platform::FullPath(line.operands[0]);

    // The joined file, with the list of its set beside it.
    if (const auto text = ReadSmallFile(ListPath(given)); text && platform::RegularFileSize(given)) {
        const auto entries = ParseChecksumList(*text);
        const std::string name = FileNamePart(given);
        if (entries) {
            for (const ChecksumEntry& e : *entries) {
                if (e.name != name) continue;
                const bool ok = CheckFile(given, e.digest);
                std::printf("%s\n", ok ? "The file matches its list." : "The file differs from its list.");
                return ok ? kExitSuccess : kExitFailed;
            }
        }
    }

    const PieceSet set = EnumeratePieceSet(given);
    if (set.record != SetRecord::List) {
        PrintError("no checksum list (" + FileNamePart(ListPath(set.base)) +
                   ") beside the pieces; nothing to check against.");
        return kExitFailed;
    }
    if (set.unfinished || set.recordUnreadable) {
        const char* key = set.unfinished       ? "txt_SetUnfinished"
                          : set.recordNotAFile ? "txt_RecordNotAFile"
                                               : "txt_RecordUnreadable";
        PrintError(MessageText({key, {{"%s", set.recordPath}}}));
        return kExitFailed;
    }
    int bad = 0;
    for (const std::string& path : set.missing) {
        std::printf("%s: MISSING\n", path.c_str());
        ++bad;
    }
    // set.pieces holds the listed pieces that are there, in list order, as do the digests of
    // those plus the missing ones: pair them by name.
    const std::vector<std::string> listed = [&] {
        std::vector<std::string> all;
        for (int64_t i = 0; i < static_cast<int64_t>(set.digests.pieces.size()); ++i)
            all.push_back(PiecePath(set.base, i));
        return all;
    }();
    // The pieces joined must give the list's whole-file line too, or the list contradicts itself
    // and a join by it would fail at its end. Each piece is read once, for both digests.
    platform::Sha256 joined;
    bool allRead = true;
    for (size_t i = 0; i < listed.size(); ++i) {
        if (!platform::RegularFileSize(listed[i])) {
            allRead = false;
            continue;
        }
        const auto digest = FileDigest(listed[i], allRead ? &joined : nullptr);
        const bool ok = digest && *digest == set.digests.pieces[i];
        std::printf("%s: %s\n", listed[i].c_str(), ok ? "OK" : digest ? "FAILED" : "FAILED (cannot be read)");
        if (!ok) ++bad;
        allRead = allRead && digest.has_value();
    }
    if (allRead && set.digests.whole) {
        const bool joinedOk = joined.Final() == *set.digests.whole;
        std::printf("%s, the pieces joined: %s\n", set.base.c_str(), joinedOk ? "OK" : "FAILED");
        if (!joinedOk) ++bad;
    }
    for (const std::string& path : set.ignored) std::printf("%s: not in the list, not checked\n", path.c_str());
    bool joinedChecked = false;
    if (platform::RegularFileSize(set.base) && set.digests.whole) {
        joinedChecked = true;
        if (!CheckFile(set.base, *set.digests.whole)) ++bad;
    }
    if (bad == 0)
        std::printf("All %zu pieces match %s, and joined they give its whole file%s.\n", listed.size(),
                    FileNamePart(set.recordPath).c_str(), joinedChecked ? ", as does the joined file" : "");
    else
        std::printf("%d file(s) missing or different from %s.\n", bad, FileNamePart(set.recordPath).c_str());
    std::fflush(stdout);
    return bad == 0 ? kExitSuccess : kExitFailed;
}

}  // namespace quorzel::cli

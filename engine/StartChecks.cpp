#include "StartChecks.h"

#include <filesystem>
#include <random>

#include "PieceNames.h"
#include "SizeHelpers.h"
#include "platform/Platform.h"

namespace quorzel {

namespace fs = std::filesystem;

namespace {

fs::path PathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

// Whether a file can be created in folder: a probe file under a name nobody uses, removed at
// once. Permissions do not tell everything (a read-only volume, an administrator's rights).
bool CanCreateIn(const std::string& folder) {
    std::string probe;
    std::random_device random;
    do {
        const auto u = (PathOf(folder) / ("quorzel-write-test-" + std::to_string(random()))).u8string();
        probe.assign(u.begin(), u.end());
    } while (platform::FileExists(probe));
    platform::File file = platform::File::Open(probe, platform::Access::Write, platform::Disposition::CreateNew);
    if (!file.IsOpen()) return false;
    file.Close();
    platform::RemoveFile(probe);
    return true;
}

// The source: an existing, readable file that is not empty, with a name a script can hold.
Refusal CheckSource(const std::string& source, int64_t& size) {
    std::error_code ec;
    const auto status = fs::status(PathOf(source), ec);
    if (!fs::exists(status)) return Refuse("txt_SourceMissing", source);
    if (!fs::is_regular_file(status)) return Refuse("txt_SourceNotAFile", source);
    const std::string name = FileNamePart(source);
    if (!NameFitsScript(name)) return Refuse("txt_NameUnfitForScript", name);
    size = FileSizeOf(source);
    if (size <= 0) return Refuse(Message{"Lbl_lan29", {}});
    if (!platform::File::Open(source, platform::Access::Read, platform::Disposition::OpenExisting).IsOpen())
        return Refuse("txt_SourceUnreadable", source);
    return {};
}

// Whether outputPath lies in the folder of the set and its name starts with the set's piece
// prefix: a later listing of the set would take such an output for one of its pieces.
bool NamedLikeAPiece(const PieceSet& set, const std::string& outputPath) {
    const size_t setStart = FileNameStart(set.base);
    const size_t outStart = FileNameStart(outputPath);
    // The folders as they really are, so that a link to the set's folder is that folder.
    auto real = [](const std::string& folder) {
        std::error_code ec;
        const auto u = fs::weakly_canonical(PathOf(folder.empty() ? std::string(".") : folder), ec).u8string();
        return ec ? folder : std::string(u.begin(), u.end());
    };
    const std::string setFolder = real(set.base.substr(0, setStart));
    const std::string outFolder = real(outputPath.substr(0, outStart));
#ifdef _WIN32
    // Folder names do not tell letter case apart here.
    const bool sameFolder = platform::StartsWithIgnoringCase(setFolder, outFolder) &&
                            platform::StartsWithIgnoringCase(outFolder, setFolder);
#else
    const bool sameFolder = setFolder == outFolder;
#endif
    return sameFolder &&
           platform::StartsWithIgnoringCase(outputPath.substr(outStart), set.base.substr(setStart) + kPieceSuffix);
}

// The names the split will create in folder, for a source named name cut into count pieces: the
// longest must fit the file system, and no entry (a folder, which does not count as a taken
// name) may stand where one of them goes.
Refusal CheckNamesToCreate(const std::string& folder, const std::string& name, int64_t count) {
    const std::string script = FileNamePart(ScriptPath(name));
    for (const std::string& longest : {PieceName(name, count - 1), script})
        if (!platform::NameLengthFits(folder, longest)) return Refuse("txt_NameTooLong", name);
    if (const auto entries = platform::ListFolder(folder)) {
        for (const auto& e : *entries) {
            const int64_t index = PieceIndexOf(e.name, name);
            const bool piece = index >= 0 && index < count && platform::SameEntryName(e.name, PieceName(name, index));
            if (piece || platform::SameEntryName(e.name, script)) return Refuse("txt_FolderInTheWay", folder + e.name);
        }
    }
    return {};
}

}  // namespace

std::string FolderWithSeparator(const std::string& folder) {
    std::string full = platform::FullPath(folder);
    if (full.empty() || (full.back() != platform::kSeparator && full.back() != '/')) full += platform::kSeparator;
    return full;
}

Refusal CheckOutputFolder(const std::string& folder) {
    std::error_code ec;
    const auto status = fs::status(PathOf(folder), ec);
    if (!fs::exists(status)) return Refuse("txt_FolderMissing", folder);
    if (!fs::is_directory(status)) return Refuse("txt_NotAFolder", folder);
    if (!CanCreateIn(folder)) return Refuse("txt_FolderUnwritable", folder);
    return {};
}

SplitStartCheck CheckSplitStart(const SplitStart& start) {
    SplitStartCheck check;
    auto refused = [&check](Refusal refusal) {
        check.refusal = std::move(refusal);
        return check;
    };
    if (start.sourcePath.empty()) return refused(Refuse(Message{"lbl_Lan9", {}}));
    if (start.outputFolder.empty()) return refused(Refuse(Message{"lbl_Lan12", {}}));
    check.sourcePath = platform::FullPath(start.sourcePath);
    SplitRequest request = start.request;
    if (Refusal r = CheckSource(check.sourcePath, request.sourceSize); r.refused) return refused(r);
    if (Refusal r = CheckOutputFolder(start.outputFolder); r.refused) return refused(r);

    const std::string folder = FolderWithSeparator(start.outputFolder);
    request.drive = DriveOf(folder);
    if (!HasFreeSpace(request.drive, request.sourceSize)) return refused(Refuse(Message{"lbl_Lan1", {}}));
    const std::string name = FileNamePart(check.sourcePath);
    if (!NameIsFree(folder, name)) return refused(Refuse(Message{"lbl_Lan8", {}}));

    request.volumeKind = FileSystemKind(request.drive);
    check.sourceSize = request.sourceSize;
    check.plan = MakeSplitPlan(request);
    check.refusal = check.plan.refusal;
    if (!check.refusal.refused) check.refusal = CheckNamesToCreate(folder, name, check.plan.pieceCount);
    check.targetBase = folder + name;
    return check;
}

Refusal CheckMergeStart(const PieceSet& set, const std::string& outputPath) {
    std::error_code ec;
    if (fs::is_directory(PathOf(outputPath), ec)) return Refuse("txt_OutputIsAFolder", outputPath);
    // A link, even one that leads nowhere, is taken too: the output would be written elsewhere.
    if (platform::EntryExists(outputPath)) return Refuse(Message{"lbl_Lan17", {}});
    if (NamedLikeAPiece(set, outputPath)) {
        Refusal refusal = Refuse(Message{"lbl_Lan17", {}});
        refusal.messages.push_back({"txt_NamedLikeAPiece", {{"%s", FileNamePart(outputPath)}}});
        return refusal;
    }
    if (Refusal r = CheckSetRecord(set); r.refused) return r;
    if (set.pieces.empty()) return Refuse(Message{"lbl_Lan18", {}});
    const auto folder = PathOf(outputPath).parent_path().u8string();
    if (Refusal r = CheckOutputFolder(std::string(folder.begin(), folder.end())); r.refused) return r;
    const std::string drive = DriveOf(outputPath);
    const int32_t kind = FileSystemKind(drive);
    if (const auto largest = LargestFileOn(kind); largest && set.total > *largest)
        return Refuse(VolumeLimitMessage("Lbl_lan26", drive, kind));
    if (!HasFreeSpace(drive, set.total)) return Refuse(Message{"lbl_Lan1", {}});
    return {};
}

Refusal CheckSetRecord(const PieceSet& set) {
    if (set.unfinished) return Refuse("txt_SetUnfinished", set.recordPath);
    if (set.recordUnreadable) return Refuse("txt_RecordUnreadable", set.recordPath);
    if (!set.missing.empty()) {
        Refusal refusal;
        refusal.refused = true;
        for (const std::string& path : set.missing)
            refusal.messages.push_back({"txt_ListedPieceMissing", {{"%s", path}}});
        return refusal;
    }
    if (set.record != SetRecord::None && set.oddPiece)
        return Refuse("txt_PieceWrongSize", set.pieces[*set.oddPiece].path);
    if (set.piecesBeyondGap) return Refuse("txt_PieceMissing", PiecePath(set.base, set.firstMissing));
    return {};
}

Refusal CheckPieceLengths(const PieceSet& set) {
    if (set.oddPiece) return Refuse("txt_PieceOddLength", set.pieces[*set.oddPiece].path);
    return {};
}

}  // namespace quorzel

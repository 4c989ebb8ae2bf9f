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

// What kind of entry stands at the source, when it is not a file.
Refusal CheckSourceKind(const std::string& source) {
    switch (platform::KindOf(source)) {
    case platform::EntryKind::None:
        return Refuse("txt_SourceMissing", source);
    case platform::EntryKind::File:
        return {};
    case platform::EntryKind::Folder:
        return Refuse("txt_SourceIsAFolder", source);
    case platform::EntryKind::Pipe:
        return Refuse("txt_SourceIsAPipe", source);
    case platform::EntryKind::Device:
        return Refuse("txt_SourceIsADevice", source);
    case platform::EntryKind::Link:
    case platform::EntryKind::Other:
        break;
    }
    return Refuse("txt_SourceNotAFile", source);
}

// Whether outputPath lies in the folder of the set and its name starts with the set's piece
// prefix: a later listing of the set would take such an output for one of its pieces.
bool NamedLikeAPiece(const PieceSet& set, const std::string& outputPath) {
    const size_t setStart = FileNameStart(set.base);
    const size_t outStart = FileNameStart(outputPath);
    auto folderOf = [](const std::string& path, size_t nameStart) {
        return nameStart == 0 ? std::string(".") : path.substr(0, nameStart);
    };
    // The same folder however it is reached: through a link, another spelling or a bind mount.
    return platform::SameEntry(folderOf(set.base, setStart), folderOf(outputPath, outStart)) &&
           platform::StartsWithIgnoringCase(outputPath.substr(outStart), set.base.substr(setStart) + kPieceSuffix);
}

// The names the split will create in folder, for a source named name cut into count pieces: the
// longest must fit the file system, and no entry (a folder, which does not count as a taken
// name) may stand where one of them goes: a piece, the list, the shell script, and the batch
// script when the name gets one.
Refusal CheckNamesToCreate(const std::string& folder, const std::string& name, int64_t count) {
    std::vector<std::string> beside = {FileNamePart(ListPath(name)), FileNamePart(ShellScriptPath(name))};
    if (NameGetsBatchScript(name)) beside.push_back(FileNamePart(ScriptPath(name)));
    for (const std::string& longest : {PieceName(name, count - 1), FileNamePart(ShellScriptPath(name))})
        if (!platform::NameLengthFits(folder, longest)) return Refuse("txt_NameTooLong", name);
    if (const auto entries = platform::ListFolder(folder)) {
        for (const auto& e : *entries) {
            const int64_t index = PieceIndexOf(e.name, name);
            bool taken = index >= 0 && index < count && platform::SameEntryName(e.name, PieceName(name, index));
            for (const std::string& other : beside) taken = taken || platform::SameEntryName(e.name, other);
            if (taken) return Refuse("txt_FolderInTheWay", folder + e.name);
        }
    }
    return {};
}

// The refusal of a folder that holds names like name's; it names what an unfinished split of
// that name left there (its empty list and its pieces), since the user will want to remove them.
Refusal NameTakenRefusal(const std::string& folder, const std::string& name) {
    Refusal refusal = Refuse(Message{"lbl_Lan8", {}});
    const PieceSet left = EnumeratePieceSet(ListPath(folder + name));
    if (left.unfinished) {
        std::string names = FileNamePart(left.recordPath);
        for (const std::string& piece : left.ignored) names.append(", ").append(FileNamePart(piece));
        refusal.messages.push_back({"txt_SplitLeftovers", {{"%s", names}}});
    }
    return refusal;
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
    const auto about = [](Refusal r) { return About(RefusalSubject::OutputFolder, std::move(r)); };
    if (!fs::exists(status)) return about(Refuse("txt_FolderMissing", folder));
    if (!fs::is_directory(status)) return about(Refuse("txt_NotAFolder", folder));
    if (!CanCreateIn(folder)) return about(Refuse("txt_FolderUnwritable", folder));
    return {};
}

std::string PiecesBaseName(const std::string& sourcePath) {
    // The name the user gave the source, also when that is a link to a file of another name (the
    // file read is the link's target all the same).
    const std::string given = FileNamePart(sourcePath);
    if (!given.empty() && given != "." && given != "..") return given;
    return FileNamePart(platform::FullPath(sourcePath));
}

Refusal CheckSplitSource(const std::string& sourcePath, int64_t* size) {
    const auto source = [](Refusal r) { return About(RefusalSubject::Source, std::move(r)); };
    const std::string path = platform::FullPath(sourcePath);
    if (Refusal r = CheckSourceKind(path); r.refused) return source(r);
    const std::string name = PiecesBaseName(sourcePath);
    if (!NameFitsList(name)) return source(Refuse("txt_SourceNameUnfit", name));
    const int64_t length = FileSizeOf(path);
    if (length <= 0) return source(Refuse(Message{"Lbl_lan29", {}}));
    if (!platform::File::Open(path, platform::Access::Read, platform::Disposition::OpenExisting).IsOpen())
        return source(Refuse("txt_SourceUnreadable", path));
    if (size) *size = length;
    return {};
}

SplitStartCheck CheckSplitStart(const SplitStart& start) {
    SplitStartCheck check;
    auto refused = [&check](Refusal refusal) {
        check.refusal = std::move(refusal);
        return check;
    };
    if (start.sourcePath.empty()) return refused(About(RefusalSubject::Source, Refuse(Message{"lbl_Lan9", {}})));
    if (start.outputFolder.empty())
        return refused(About(RefusalSubject::OutputFolder, Refuse(Message{"lbl_Lan12", {}})));
    check.sourcePath = platform::FullPath(start.sourcePath);
    SplitRequest request = start.request;
    if (Refusal r = CheckSplitSource(start.sourcePath, &request.sourceSize); r.refused) return refused(r);
    if (Refusal r = CheckOutputFolder(start.outputFolder); r.refused) return refused(r);

    const std::string folder = FolderWithSeparator(start.outputFolder);
    request.drive = DriveOf(folder);
    if (!HasFreeSpace(request.drive, request.sourceSize))
        return refused(About(RefusalSubject::OutputFolder, Refuse(Message{"lbl_Lan1", {}})));
    const std::string name = PiecesBaseName(start.sourcePath);
    if (!NameIsFree(folder, name)) return refused(About(RefusalSubject::OutputFolder, NameTakenRefusal(folder, name)));

    request.volumeKind = FileSystemKind(request.drive);
    check.sourceSize = request.sourceSize;
    check.plan = MakeSplitPlan(request);
    check.refusal = About(RefusalSubject::Plan, check.plan.refusal);
    if (!check.refusal.refused)
        check.refusal = About(RefusalSubject::OutputFolder, CheckNamesToCreate(folder, name, check.plan.pieceCount));
    check.targetBase = folder + name;
    return check;
}

Refusal CheckMergeStart(const PieceSet& set, const std::string& outputPath) {
    if (Refusal r = CheckMergeRequest(set, outputPath); r.refused) return r;
    return CheckMergeRoom(set, outputPath);
}

Refusal CheckMergeRequest(const PieceSet& set, const std::string& outputPath) {
    const auto output = [](Refusal r) { return About(RefusalSubject::Output, std::move(r)); };
    std::error_code ec;
    if (fs::is_directory(PathOf(outputPath), ec)) return output(Refuse("txt_OutputIsAFolder", outputPath));
    // A link, even one that leads nowhere, is taken too: the output would be written elsewhere.
    if (platform::EntryExists(outputPath)) return output(Refuse(Message{"lbl_Lan17", {}}));
    if (NamedLikeAPiece(set, outputPath)) {
        Refusal refusal = Refuse(Message{"lbl_Lan17", {}});
        refusal.messages.push_back({"txt_NamedLikeAPiece", {{"%s", FileNamePart(outputPath)}}});
        return output(refusal);
    }
    if (Refusal r = CheckSetRecord(set); r.refused) return r;
    if (set.pieces.empty()) return About(RefusalSubject::Set, Refuse(Message{"lbl_Lan18", {}}));
    const auto folder = PathOf(outputPath).parent_path().u8string();
    if (Refusal r = CheckOutputFolder(std::string(folder.begin(), folder.end())); r.refused) return output(r);
    const std::string drive = DriveOf(outputPath);
    const int32_t kind = FileSystemKind(drive);
    // Too large for the volume: the output's place is kept, only the volume cannot take it.
    if (const auto largest = LargestFileOn(kind); largest && set.total > *largest)
        return Refuse(VolumeLimitMessage("Lbl_lan26", drive, kind));
    return {};
}

Refusal CheckMergeRoom(const PieceSet& set, const std::string& outputPath) {
    if (!HasFreeSpace(DriveOf(outputPath), set.total))
        return About(RefusalSubject::Output, Refuse(Message{"lbl_Lan1", {}}));
    return {};
}

Refusal CheckSetRecord(const PieceSet& set) {
    const auto about = [](Refusal r) { return About(RefusalSubject::Set, std::move(r)); };
    if (set.unfinished) return about(Refuse("txt_SetUnfinished", set.recordPath));
    if (set.recordNotAFile) return about(Refuse("txt_RecordNotAFile", set.recordPath));
    if (set.recordUnreadable) return about(Refuse("txt_RecordUnreadable", set.recordPath));
    if (!set.missing.empty()) {
        Refusal refusal;
        refusal.refused = true;
        refusal.subject = RefusalSubject::Set;
        for (const std::string& path : set.missing)
            refusal.messages.push_back({"txt_ListedPieceMissing", {{"%s", path}}});
        return refusal;
    }
    if (set.record != SetRecord::None && set.oddPiece)
        return about(Refuse("txt_PieceWrongSize", set.pieces[*set.oddPiece].path));
    if (set.piecesBeyondGap) return about(Refuse("txt_PieceMissing", PiecePath(set.base, set.firstMissing)));
    return {};
}

Refusal CheckPieceLengths(const PieceSet& set) {
    if (set.oddPiece) return About(RefusalSubject::Set, Refuse("txt_PieceOddLength", set.pieces[*set.oddPiece].path));
    return {};
}

}  // namespace quorzel

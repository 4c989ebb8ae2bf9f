// Tells the FAT variants apart from a volume's boot sector, as the kernel does: a FAT32 boot
// sector leaves the 16-bit FAT size at 0 and keeps a 32-bit one further on. And names the file
// system of a mount from its type in the mount table and that sector.
#pragma once

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace quorzel::platform {

// "FAT" (FAT12 or FAT16) or "FAT32" for a FAT boot sector; nothing for anything else.
inline std::optional<std::string> FatKindFromBootSector(const unsigned char* sector, std::size_t size) {
    if (size < 512 || sector[510] != 0x55 || sector[511] != 0xAA) return std::nullopt;
    auto u16 = [&](std::size_t at) { return static_cast<uint32_t>(sector[at] | (sector[at + 1] << 8)); };
    const uint32_t bytesPerSector = u16(11);
    const uint32_t sectorsPerCluster = sector[13];
    const uint32_t fats = sector[16];
    const bool powerOfTwo = bytesPerSector && (bytesPerSector & (bytesPerSector - 1)) == 0;
    if (!powerOfTwo || bytesPerSector < 512 || sectorsPerCluster == 0 || fats == 0) return std::nullopt;
    return std::string(u16(22) == 0 ? "FAT32" : "FAT");
}

// The file-system name of a mount: "FAT", "FAT32", "NTFS", or type itself. type is the mount
// table's ("vfat", "fuse.fusefat", "fuseblk"), bootSector the first sector of the mounted device
// or image when it could be read, blocks the volume's size in blocks. A FAT volume keeps its
// size limit whoever mounts it, the kernel or a FUSE driver (whose type names its driver after
// "fuse." or "fuseblk."); exFAT is not of the family.
inline std::string FileSystemNameOfMount(const std::string& type,
                                         const std::optional<std::vector<unsigned char>>& bootSector, uint64_t blocks) {
    std::optional<std::string> fromSector;
    if (bootSector) fromSector = FatKindFromBootSector(bootSector->data(), bootSector->size());
    std::string driver;
    for (const char* fuse : {"fuse.", "fuseblk."})
        if (type.rfind(fuse, 0) == 0) driver = type.substr(std::strlen(fuse));
    for (char& c : driver) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool fuseFat = driver.find("fat") != std::string::npos && driver.find("exfat") == std::string::npos;
    if (type == "vfat" || type == "msdos" || fuseFat) {
        if (fromSector) return *fromSector;
        // Without the device, count clusters as the FAT type rule does.
        return blocks >= 65525 ? "FAT32" : "FAT";
    }
    if (type == "ntfs" || type == "ntfs3" || type.rfind("fuseblk.ntfs", 0) == 0) return "NTFS";
    if (type == "fuseblk" && bootSector) {
        // A driver that mounts as a generic FUSE block file system: the boot sector tells.
        if (bootSector->size() >= 11 && std::memcmp(bootSector->data() + 3, "NTFS    ", 8) == 0) return "NTFS";
        if (fromSector) return *fromSector;
    }
    return type;
}

}  // namespace quorzel::platform

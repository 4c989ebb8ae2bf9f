// Tells the FAT variants apart from a volume's boot sector, as the kernel does: a FAT32 boot
// sector leaves the 16-bit FAT size at 0 and keeps a 32-bit one further on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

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

}  // namespace quorzel::platform

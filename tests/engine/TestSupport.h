// Shared pieces of the engine tests: a temporary folder per test and file helpers.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace quorzel::test {

namespace fs = std::filesystem;

inline fs::path FromUtf8(const std::string& s) { return fs::path(std::u8string(s.begin(), s.end())); }
inline std::string ToUtf8(const fs::path& p) {
    const auto u = p.u8string();
    return std::string(u.begin(), u.end());
}

// A fresh, empty folder under the system's temporary folder, removed with the fixture.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = fs::temp_directory_path() / ("quorzel_" + name + "_" + std::to_string(std::random_device{}()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    // Path of name inside the folder, as UTF-8 text.
    std::string Path(const std::string& name) const { return ToUtf8(dir_ / FromUtf8(name)); }
    // The folder with a trailing separator, as output folders are given.
    std::string Folder() const { return ToUtf8(dir_ / ""); }

    fs::path dir_;
};

// Eight bytes per draw, so that sources of tens of MiB are quick to make in a debug build.
inline std::vector<char> RandomBytes(size_t n, uint32_t seed = 7) {
    std::vector<char> data(n);
    std::mt19937_64 gen(seed);
    for (size_t i = 0; i < n; i += 8) {
        const uint64_t v = gen();
        std::memcpy(data.data() + i, &v, std::min<size_t>(8, n - i));
    }
    return data;
}

inline void WriteFile(const std::string& path, const std::vector<char>& data) {
    std::ofstream out(FromUtf8(path), std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// The whole file in one read; empty when it cannot be opened.
inline std::vector<char> ReadFile(const std::string& path) {
    std::ifstream in(FromUtf8(path), std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::vector<char> data(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    return data;
}

inline std::string ReadText(const fs::path& path) {
    const auto data = ReadFile(ToUtf8(path));
    return std::string(data.begin(), data.end());
}
inline std::string ReadText(const std::string& path) { return ReadText(FromUtf8(path)); }

// Inverts the byte at offset of a file, keeping its length; false when the file cannot be written.
inline bool FlipByte(const std::string& path, int64_t offset) {
    std::fstream f(FromUtf8(path), std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(offset);
    const int c = f.get();
    f.seekp(offset);
    f.put(static_cast<char>(~c));
    f.flush();
    return f.good();
}

}  // namespace quorzel::test

/*
 * Stores each named item as one file directly inside a folder. Every operation on a file checks
 * the name with IsPlainName before joining it to the folder, and reports failure as false or an
 * empty optional. File-system calls take an error_code, so disk errors don't arrive as exceptions.
 */
#include "platform/common/FileDataDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

FileDataDirectory::FileDataDirectory(std::string path) : m_path(std::move(path)) {
    std::error_code ec;
    fs::create_directories(m_path, ec);
    // The outcome of the creation isn't examined; what counts is that a writable folder is there
    // now, whoever made it.
    m_isUsable = fs::is_directory(m_path, ec) && ::access(m_path.c_str(), W_OK) == 0;
}

bool FileDataDirectory::IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
    // Unsigned, so that UTF-8 bytes from 0x80 up don't turn negative and fail the
    // control-character test.
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    return true;
}

std::optional<std::string> FileDataDirectory::ReadFile(const std::string& name, size_t maxBytes) const {
    if (!IsPlainName(name)) return std::nullopt;
    const fs::path file = fs::path(m_path) / name;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    const auto size = fs::file_size(file, ec);
    // Checked before any content is read; a file of exactly maxBytes passes.
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool FileDataDirectory::WriteFile(const std::string& name, const std::string& contents) {
    if (!IsPlainName(name)) return false;
    const fs::path file = fs::path(m_path) / name;
    // Placed in the same folder, so the rename stays within one file system: "save" goes through
    // ".save.tmp".
    const fs::path temp = fs::path(m_path) / ("." + name + ".tmp");
    {
        std::FILE* out = std::fopen(temp.c_str(), "wb");
        if (out == nullptr) return false;
        const bool isWritten = std::fwrite(contents.data(), 1, contents.size(), out) == contents.size();
        // Flushed and synced before the rename, so the final name isn't given to data still
        // waiting in buffers.
        const bool isFlushed = std::fflush(out) == 0 && ::fsync(fileno(out)) == 0;
        const bool isClosed = std::fclose(out) == 0;
        if (!isWritten || !isFlushed || !isClosed) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool FileDataDirectory::FileExists(const std::string& name) const {
    std::error_code ec;
    return IsPlainName(name) && fs::is_regular_file(fs::path(m_path) / name, ec);
}

bool FileDataDirectory::DeleteFile(const std::string& name) {
    std::error_code ec;
    // Deleting a file that doesn't exist gives false.
    return IsPlainName(name) && fs::remove(fs::path(m_path) / name, ec);
}

std::string DefaultDataDirectory() {
    // A variable set to an empty string counts as unset.
    if (const char* dir = std::getenv("LUDO_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/ludo-parvel";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/ludo-parvel";
    return "./ludo-parvel-data";
}

}  // namespace platform

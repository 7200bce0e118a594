/*
 * Keeps saved games as plain files in one folder and returns failures as text in the Result. Write
 * completes a temporary file, syncs it and renames it over the target, so a reader finds either
 * the old save or the new one, not a mixture. Read turns away links, other non-files and files
 * above the size limit before it loads the bytes. Both join the name to the folder as it is, so
 * IsAcceptableName has to be asked first.
 */
#include "services/desktop/CloudFolder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace larkspur::fennel::desktop {
namespace fs = std::filesystem;
namespace {

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

std::int64_t ModifiedMs(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return 0;
    // Whole milliseconds, the rest cut off: 12 s and 345678901 ns give 12345.
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // A write may take only part of the data: if 60 of 100 bytes go out, the loop continues
        // with the other 40. An interrupted call is repeated with the same bytes.
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The rename is durable only once the folder's own entry list is on disk.
void SyncFolder(const fs::path& folder) {
    // Failures are passed over, because the rename has already taken effect and the new save can
    // be read.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

fs::path CloudFolder::DefaultFor(const fs::path& profileFolder) {
    // Works on the text alone, without touching the disk: "a/b/../profile" becomes "a/profile" and
    // so gives "a/cloud".
    fs::path profile = profileFolder.lexically_normal();
    if (!profile.has_filename())  // "a/profile/" names the folder "a/profile"
        profile = profile.parent_path();
    return profile.parent_path() / "cloud";
}

bool CloudFolder::IsAcceptableName(std::string_view filename) {
    // The length of 3 brings the zero byte into the search set; without it the literal would end
    // at the backslash. Two dots are refused anywhere, so "a..b" fails as well.
    return !filename.empty() && filename != "." && filename.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           filename.find("..") == std::string_view::npos;
}

CloudFolder::Result CloudFolder::Write(std::string_view filename, std::string_view data) const {
    Result result;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        result.error = "cannot make the folder: " + ec.message();
        return result;
    }
    const fs::path target = folder_ / std::string(filename);
    // A unique neighbour per writer, so two games sharing the folder never write into one file.
    std::string temp = (folder_ / ("." + std::string(filename) + ".tmp-XXXXXX")).string();
    // Replaces the X's inside temp, which from then on names the real file for the rename and the
    // clean-up. Lying in the same folder keeps the rename within one file system.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        result.error = ErrnoText("cannot make a temporary file");
        return result;
    }
    const bool written = WriteAll(fd, data);
    // Synced before the rename, or a power cut could leave the save's name on data that never
    // reached the disk.
    if (!written || ::fsync(fd) != 0) {
        // The text is taken before close and unlink, which may overwrite errno.
        result.error = ErrnoText("cannot write");
        ::close(fd);
        ::unlink(temp.c_str());
        return result;
    }
    // Some file systems report a failed write only on close, so the old save is replaced only
    // after this succeeds.
    if (::close(fd) != 0) {
        result.error = ErrnoText("cannot close");
        ::unlink(temp.c_str());
        return result;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        result.error = ErrnoText("cannot replace the file");
        ::unlink(temp.c_str());
        return result;
    }
    SyncFolder(folder_);
    result.ok = true;
    result.timestamp = ModifiedMs(target);
    return result;
}

CloudFolder::Result CloudFolder::Read(std::string_view filename) const {
    Result result;
    const fs::path file = folder_ / std::string(filename);
    std::error_code ec;
    // Looks at the entry itself and does not follow a link, so a link is told apart from its
    // target. A missing file falls through to "not found".
    const fs::file_status status = fs::symlink_status(file, ec);
    if (fs::is_symlink(status)) {
        result.error = "a symbolic link, not a saved game";
        return result;
    }
    if (!fs::is_regular_file(status)) {
        result.error = "not found";
        return result;
    }
    // The link test and the open are one step: a link put in its place meanwhile is not followed.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // Type, size and time come from the open descriptor, so they belong to the file being read
    // even if a Write renames another over it meanwhile.
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.error = fd < 0 ? ErrnoText("cannot read") : "not a plain file";
        if (fd >= 0)
            ::close(fd);
        return result;
    }
    // A file of exactly the limit is still read; the test stands before the buffer is allocated.
    if (st.st_size > kMaxReadBytes) {
        ::close(fd);
        result.error = "larger than " + std::to_string(kMaxReadBytes) + " bytes";
        return result;
    }
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file ended early, having shrunk since its size was taken; short_read then
        // turns this into an error, so no partial save is returned.
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    const bool short_read = got < text.size();
    ::close(fd);
    if (short_read) {
        result.error = "cannot read";
        return result;
    }
    result.ok = true;
    result.timestamp = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    result.data = std::move(text);
    return result;
}

}  // namespace larkspur::fennel::desktop

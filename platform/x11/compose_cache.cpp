#include "platform/x11/compose_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace vesk::x11 {

namespace {

constexpr const char* kVariable = "XCOMPOSECACHE";
constexpr const char* kBelowCache = "/vesk/compose";

// The folder the program named, or empty; written at start-up on the one thread.
std::string& named_folder() {
    static std::string folder;
    return folder;
}

bool absolute(const char* path) { return path && path[0] == '/'; }

// Makes each missing folder of PATH (absolute) with mode 0700, from the top down.
// Folders that exist already are left as they are, except the last one.
bool make_folders(const std::string& path) {
    for (std::size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
        const std::string part = path.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (at == std::string::npos) return true;
    }
}

}  // namespace

std::string compose_cache_folder(const char* xdg_cache_home, const char* home) {
    std::string base;
    if (absolute(xdg_cache_home))
        base = xdg_cache_home;
    else if (absolute(home))
        base = std::string(home) + "/.cache";
    else
        return {};
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    if (base == "/") base.clear();
    return base + kBelowCache;
}

void name_compose_cache() {
    if (std::getenv(kVariable)) return;  // the user's own choice
    std::string folder = compose_cache_folder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
    if (folder.empty()) return;
    if (setenv(kVariable, folder.c_str(), 0) == 0) named_folder() = std::move(folder);
}

void prepare_compose_cache() {
    const std::string& folder = named_folder();
    if (folder.empty() || getuid() == 0 || geteuid() != getuid()) return;
    // The cache folder's own parent (the home, or where the user's cache folder is
    // kept) must exist: the program makes cache folders, never a home.
    const std::string base = folder.substr(0, folder.size() - std::string_view(kBelowCache).size());
    const std::string parent = base.substr(0, std::max<std::size_t>(base.rfind('/'), 1));
    struct stat parent_st {};
    if (base.empty() || stat(parent.c_str(), &parent_st) != 0 || !S_ISDIR(parent_st.st_mode)) return;
    if (!make_folders(folder)) return;  // Xlib then parses the table on the heap as before
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;  // a link or no folder: Xlib's own checks decide
    struct stat st {};
    if (fstat(fd, &st) == 0 && st.st_uid == getuid() && (st.st_mode & 077) != 0) fchmod(fd, 0700);
    close(fd);
}

}  // namespace vesk::x11

/*
 * Forks a child, sets up the chosen fault there and runs the body in it, while the parent waits
 * and turns the wait status into a ChildEnd. The helpers in the unnamed namespace run in the child
 * alone, because a lowered hard limit, a new mount namespace or a dropped user cannot simply be
 * taken back. FolderListing stands apart and gives a folder's state as one comparable string.
 */
#include "FaultChild.h"
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <dirent.h>
#include <sched.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr rlim_t SIZE_LIMIT = 40;  // bytes: less than any writer's file

// A write past the limit raises SIGXFSZ. With the signal ignored the write fails with an error the
// writer can see; with the default action the process dies there. A write crossing the limit is
// first cut short: of 100 bytes into an empty file, 40 are stored and the next write hits the
// fault.
void LimitFileSize(bool killOnExcess) {
    std::signal(SIGXFSZ, killOnExcess ? SIG_DFL : SIG_IGN);
    rlimit r{SIZE_LIMIT, SIZE_LIMIT};
    setrlimit(RLIMIT_FSIZE, &r);
}

// The folder's files kept in memory, to be put back on the tmpfs.
std::vector<std::pair<std::string, std::string>> TakeFiles(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string path = folder + "/" + e->d_name;
            struct stat st;
            if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
            std::ifstream in(path, std::ios::binary);
            files.emplace_back(e->d_name, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        closedir(d);
    }
    return files;
}

// A full tmpfs over folder, holding its files; false when mounting is not allowed.
bool FullTmpfs(const std::string& folder) {
    // Read before mounting, since the new tmpfs hides what lies in the folder.
    auto files = TakeFiles(folder);
    // The mount lives in a namespace of the child's own and goes away with it.
    if (unshare(CLONE_NEWNS) != 0) return false;
    // Without private propagation the tmpfs could also appear in the parent's namespace.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) return false;
    for (auto& f : files) {
        std::ofstream out(folder + "/" + f.first, std::ios::binary);
        out << f.second;
    }
    // Fill what is left, then free nothing.
    FILE* fill = std::fopen((folder + "/.filler").c_str(), "wb");
    if (!fill) return false;
    static char block[512];
    // Flushing after each block makes a full disk show at once; a buffered fwrite alone would
    // still report success.
    while (std::fwrite(block, 1, sizeof block, fill) == sizeof block && std::fflush(fill) == 0) {
    }
    std::fclose(fill);
    // the filler stays: its name is left out of the listings
    return true;
}

void ReadOnly(const std::string& folder) {
    chmod(folder.c_str(), 0555);
    if (geteuid() == 0) {
        // root writes anywhere: become nobody
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(90);
    }
}

}  // namespace

const char* FaultName(FsFault f) {
    switch (f) {
    case FsFault::FullDisk: return "full disk";
    case FsFault::FailedWrite: return "failed write";
    case FsFault::ReadOnlyFolder: return "read-only folder";
    case FsFault::Killed: return "killed while writing";
    }
    return "?";
}

ChildEnd RunUnderFault(FsFault fault, const std::string& folder, const std::function<int()>& body) {
    // Output still buffered at the fork would be copied into the child and printed twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        switch (fault) {
        case FsFault::FullDisk:
            // Any failure on the way to a full tmpfs falls back to the size limit with failing
            // writes.
            if (!FullTmpfs(folder)) LimitFileSize(false);
            break;
        case FsFault::FailedWrite: LimitFileSize(false); break;
        case FsFault::ReadOnlyFolder: ReadOnly(folder); break;
        case FsFault::Killed: LimitFileSize(true); break;
        }
        int code = body();
        std::fflush(nullptr);
        // _exit skips the exit handlers and static destructors inherited from the test program, so
        // the flush above has to be done by hand.
        _exit(code);
    }
    ChildEnd end;
    int status = 0;
    // A failed fork or wait returns the defaults: not killed, code -1.
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return end;
    // The mode was changed on the real folder and outlasts the child; writing is allowed again so
    // that the folder can be cleaned up.
    if (fault == FsFault::ReadOnlyFolder) chmod(folder.c_str(), 0755);
    end.killed = WIFSIGNALED(status);
    end.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return end;
}

std::string FolderListing(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
    }
    // readdir gives no fixed order, so sorting is what makes two listings comparable.
    std::sort(names.begin(), names.end());
    std::string out;
    for (auto& n : names) out += n + "\n";
    return out;
}

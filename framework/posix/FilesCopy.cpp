#include "Kernel.h"
#include "Compress.h"
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes the whole of pack's buffer to a new file; 0, 288 or 289.
uint32_t WriteNew(const char* to) {
    int fd = open(to, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) return errno == EEXIST ? 292 : 288;
    const unsigned char* p = pack.Data();
    size_t left = pack.Length();
    bool ok = true;
    while (left > 0 && ok) {
        ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) {
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    ok = close(fd) == 0 && ok;
    if (ok) return 0;
    unlink(to);  // no half-written copy is left behind
    return 289;
}

}  // namespace

uint32_t CVelmarApp::CopyFile(const char* from, const char* to) {
    if (!from || !to) return 282;
    struct stat st;
    // Any existing target, readable or not, is never overwritten.
    if (lstat(to, &st) == 0) return 292;
    // The copy passes through pack: a larger source would be cut short.
    if (stat(from, &st) == 0 && st.st_size > static_cast<off_t>(PACK_SIZE)) return 284;
    uint32_t err = pack.ReadBufferPure(from);
    if (err) return err;
    return WriteNew(to);
}

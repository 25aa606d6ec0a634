/*
 * Reads a whole regular file into a string, up to a limit in bytes, and throws with the path and
 * the reason when it cannot. The size reported at opening is only a first guess; the read loop
 * decides the length.
 */
#include "host/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace host {
namespace {

// Closes the file on each way out, including the exceptions thrown by refuse.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
};

}  // namespace

std::string read_file(const std::filesystem::path& file, std::uint64_t limit, const char* what) {
    auto refuse = [&](const std::string& why) { throw std::runtime_error(file.string() + ": " + why); };
    // Non-blocking, so that opening a FIFO does not wait for a writer; it is refused below.
    Descriptor in{open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (in.fd < 0) refuse(std::string("cannot open the ") + what + " (" + std::strerror(errno) + ")");
    struct stat status {};
    // Asks about the open descriptor and not the path, so the file checked is the file read.
    if (fstat(in.fd, &status) != 0) refuse(std::string("cannot read the ") + what);
    if (S_ISDIR(status.st_mode)) refuse(std::string("is a directory, not a ") + what);
    if (!S_ISREG(status.st_mode)) refuse(std::string("is a device or other special file, not a ") + what);
    auto too_large = [&] {
        refuse(std::string("larger than the ") + std::to_string(limit) + " bytes a " + what + " may have");
    };
    if (static_cast<std::uint64_t>(status.st_size) > limit) too_large();

    // The file may grow while it is read: read on past its size, never past the limit.
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    for (;;) {
        // The buffer grows to at most one byte past the limit. With a limit of 100, a file of 100
        // bytes ends on an empty read, and a 101st byte shows that it is too large.
        if (done == bytes.size()) {
            if (done > limit) too_large();
            bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(limit + 1, done + 65536)));
        }
        const ssize_t n = read(in.fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the read before any data came, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) refuse(std::string("cannot read the ") + what + " (" + std::strerror(errno) + ")");
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done > limit) too_large();
    // Cuts off the unused room, also when the file has shrunk since its size was taken.
    bytes.resize(done);
    return bytes;
}

}  // namespace host

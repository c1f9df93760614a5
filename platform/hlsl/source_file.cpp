#include "hlsl/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform::hlsl {

SourceFile readSourceFile(const std::string& path, std::size_t maxBytes) {
    SourceFile file;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        file.error = "cannot open '" + path + "'";
        return file;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        file.error = "'" + path + "' is not a regular file";
        return file;
    }
    if (static_cast<unsigned long long>(status.st_size) > maxBytes) {
        ::close(fd);
        file.error = "'" + path + "' is larger than " + std::to_string(maxBytes >> 20) + " MB";
        return file;
    }
    // The file may grow while it is read: read no more than the bound allows.
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            file.error = "cannot read '" + path + "'";
            return file;
        }
        if (got == 0) break;
        if (static_cast<std::size_t>(got) > maxBytes - text.size()) {
            ::close(fd);
            file.error = "'" + path + "' is larger than " + std::to_string(maxBytes >> 20) + " MB";
            return file;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    file.text = std::move(text);
    return file;
}

}  // namespace platform::hlsl

/*
 * Loads an entire input stream in one piece and writes whole buffers, returning errno values
 * rather than throwing. load maps a regular file from its current offset and reads anything else
 * into a growing string; either way bytes() views the result. release unmaps or frees that memory
 * and empties the view, so any string_view taken from bytes() is dead afterwards. The writers fall
 * back to EIO when a stream fails without setting errno.
 */
#include "whole_stream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#if defined(__unix__)
#include <sys/mman.h>
#define ZURVANE_MAP_INPUT 1
#endif

namespace zurvane {

namespace {

// The starting buffer of 1 MiB, for input whose size is not known in advance, such as a pipe.
constexpr std::size_t kChunk = std::size_t{1} << 20;

#if ZURVANE_MAP_INPUT
// A mapped file that another process shrinks while we read it raises SIGBUS on the lost pages.
// That is a read failure like any other: say so and exit with code 1.
void on_lost_input(int) {
    // Only write and _exit are used here, because stdio and exit must not be called from a signal
    // handler.
    static const char kMessage[] =
        "zurvane-text: cannot read standard input: the file shrank while it was read\n";
    const ssize_t ignored = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    (void)ignored;
    _exit(1);
}
#endif

}  // namespace

WholeInput::~WholeInput() {
    release();
}

void WholeInput::release() {
#if ZURVANE_MAP_INPUT
    if (mapping_ != nullptr) munmap(mapping_, mapping_size_);
#endif
    mapping_ = nullptr;
    mapping_size_ = 0;
    // Swapping with an empty string frees the capacity, which clear would keep.
    std::string().swap(buffer_);
    bytes_ = {};
}

int WholeInput::load(int fd) {
    release();
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        const off_t position = lseek(fd, 0, SEEK_CUR);
        // An empty file, or one whose offset is already at or past its end, gets no mapping. It
        // falls through to read_to_end with no size hint.
        if (position >= 0 && status.st_size > position) {
            const auto start = static_cast<std::size_t>(position);
            const auto size = static_cast<std::size_t>(status.st_size) - start;
            if (map_file(fd, start, size) == 0) return 0;
            // When mapping fails, the known size still sizes the buffer, so the read needs no
            // growth.
            return read_to_end(fd, size);
        }
    }
    return read_to_end(fd, 0);
}

int WholeInput::map_file(int fd, std::size_t position, std::size_t size) {
#if ZURVANE_MAP_INPUT
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // With 4096-byte pages and position 5000, offset is 4096 and the view starts 904 bytes into a
    // mapping of length size + 904.
    const std::size_t offset = position - position % page;  // mappings start on a page
    const std::size_t length = size + (position - offset);
    void* mapping = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd,
                         static_cast<off_t>(offset));
    if (mapping == MAP_FAILED) return errno;
    struct sigaction action {};
    action.sa_handler = on_lost_input;
    sigemptyset(&action.sa_mask);
    // The handler is installed only once a mapping exists, since reading into a buffer cannot
    // fault this way.
    sigaction(SIGBUS, &action, nullptr);
    // Moves the descriptor to the end, as reading would have left it.
    if (lseek(fd, static_cast<off_t>(position + size), SEEK_SET) < 0) {
        const int error = errno;
        munmap(mapping, length);
        return error;
    }
    mapping_ = mapping;
    mapping_size_ = length;
    bytes_ = std::string_view(static_cast<const char*>(mapping) + (position - offset), size);
    return 0;
#else
    (void)fd;
    (void)position;
    (void)size;
    return ENOTSUP;
#endif
}

int WholeInput::read_to_end(int fd, std::size_t expected) {
    // One byte more than expected, so that the read that meets the end needs no growth.
    buffer_.resize(expected > 0 ? expected + 1 : kChunk);
    std::size_t used = 0;
    for (;;) {
        // Doubling keeps the total copying linear in the input size.
        if (used == buffer_.size()) buffer_.resize(buffer_.size() * 2);
        const ssize_t got = read(fd, buffer_.data() + used, buffer_.size() - used);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            release();
            return error;
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    buffer_.resize(used);
    bytes_ = buffer_;
    return 0;
}

int write_and_flush(std::FILE* stream, std::string_view data) {
    // Cleared first so that a stale value from an earlier call is not reported as this failure.
    errno = 0;
    if (std::fwrite(data.data(), 1, data.size(), stream) != data.size() || std::fflush(stream)) {
        return errno != 0 ? errno : EIO;
    }
    return 0;
}

int write_and_close(std::FILE* stream, std::string_view data) {
    int error = write_and_flush(stream, data);
    errno = 0;
    // The stream is closed even after a failed write. A close error is kept only when the write
    // succeeded, so the first failure is the one returned.
    if (std::fclose(stream) != 0 && error == 0) error = errno != 0 ? errno : EIO;
    return error;
}

}  // namespace zurvane

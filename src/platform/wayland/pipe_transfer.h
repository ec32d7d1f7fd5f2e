// Clipboard data through pipes, as Wayland hands it between clients: the reader waits for the
// writer with a time limit per piece; the writer never blocks the GUI thread on a reader that
// reads slowly or not at all.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class QObject;

namespace zurvane {

// Reads fd to its end and closes it, waiting in the event loop so that the windows go on painting.
// nullopt if the writer lets patience pass without sending anything (or without closing), if the
// whole read is not done by deadline, if more than limit bytes come, or on a read error.
std::optional<std::string> read_pipe_to_end(int fd, std::chrono::milliseconds patience,
                                            std::chrono::steady_clock::time_point deadline,
                                            std::size_t limit);

// Writes data to fd and closes it: what the pipe takes at once now, the rest from the Qt event
// loop as the reader makes room. Gives up (and closes fd) when the reader takes nothing for
// patience, or when owner is destroyed.
void write_pipe_in_background(int fd, std::shared_ptr<const std::string> data,
                              std::chrono::milliseconds patience, QObject* owner);

// Writing to a pipe whose reader has gone would end the process with SIGPIPE; the write should
// fail with EPIPE instead. Called before the first write.
void ignore_broken_pipes();

}  // namespace zurvane

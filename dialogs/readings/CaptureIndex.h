#pragma once
// The printer's serial output cut into the lines a reading's memo shows, kept as the bytes the
// printer sent (cp1252) with an index of where each line begins: nothing is copied into text
// until it is drawn or copied out.
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace dialogs {

// Columns of the printer's paper; no line of the capture is wider.
constexpr size_t kCaptureWidth = 48;

class CaptureIndex {
public:
    // Adds the lines of one capture, in one pass over its bytes: a line feed ends a line, a line
    // is cut at 48 columns, ESC and the byte after it (the printer's emphasis codes) are dropped,
    // a carriage return stays in the line and takes its column, and text after the last line
    // feed is a line of its own. A capture always starts a new line. read fills the size bytes
    // it is given; when it answers false nothing is added.
    bool append(size_t size, const std::function<bool(char *bytes, size_t size)> &read);
    void append(std::string_view capture);

    size_t lineCount() const { return starts_.size() - 1; }
    // The line's bytes as cut, a carriage return included.
    std::string_view line(size_t i) const { return {bytes_.get() + starts_[i], starts_[i + 1] - starts_[i]}; }

private:
    // Cuts the bytes from offset from to the end into lines, dropping what takes no column.
    void cut(size_t from);

    std::unique_ptr<char[]> bytes_; // every line's bytes, one after the other
    size_t size_ = 0, capacity_ = 0;
    std::vector<size_t> starts_{0}; // where each line begins; the last entry is where the bytes end
};

} // namespace dialogs

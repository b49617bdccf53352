#include "dialogs/readings/CaptureIndex.h"

#include <algorithm>
#include <cstring>

namespace dialogs {

namespace {
constexpr char kLineFeed = 10, kEsc = 27;
}

bool CaptureIndex::append(size_t size, const std::function<bool(char *, size_t)> &read) {
    if (size > capacity_ - size_) {
        // Left uninitialised: the read fills it. Growing by half keeps many small captures cheap.
        const size_t capacity = std::max(size_ + size, capacity_ + capacity_ / 2);
        auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
        if (size_ > 0)
            std::memcpy(bytes.get(), bytes_.get(), size_);
        bytes_ = std::move(bytes);
        capacity_ = capacity;
    }
    if (size == 0)
        return true;
    if (!read(bytes_.get() + size_, size))
        return false;
    const size_t from = size_;
    size_ += size;
    cut(from);
    return true;
}

void CaptureIndex::append(std::string_view capture) {
    append(capture.size(), [capture](char *bytes, size_t size) {
        std::memcpy(bytes, capture.data(), size);
        return true;
    });
}

void CaptureIndex::cut(size_t from) {
    // Dropped bytes only ever shorten what is kept, so the lines are packed in place. Runs of
    // ordinary bytes move in one piece: within the room left on the line, up to the next line
    // feed or ESC.
    char *const bytes = bytes_.get();
    size_t in = from, out = from;
    size_t column = 0; // characters in the current line
    while (in < size_) {
        const size_t window = std::min(kCaptureWidth - column, size_ - in);
        const char *const start = bytes + in;
        const char *stop = start + window;
        if (const void *lf = std::memchr(start, kLineFeed, window))
            stop = static_cast<const char *>(lf);
        if (const void *esc = std::memchr(start, kEsc, size_t(stop - start)))
            stop = static_cast<const char *>(esc);
        const size_t run = size_t(stop - start);
        if (out != in)
            std::memmove(bytes + out, start, run);
        in += run;
        out += run;
        column += run;
        if (column == kCaptureWidth) { // full: out at once, before the next byte is looked at
            starts_.push_back(out);
            column = 0;
        } else if (in < size_ && bytes[in] == kLineFeed) {
            ++in;
            starts_.push_back(out);
            column = 0;
        } else if (in < size_) {
            in += 2; // ESC: the code and its argument take no column; a final ESC ends the capture
        }
    }
    if (column > 0) // the tail after the last line feed would otherwise be lost
        starts_.push_back(out);
    size_ = out;
}

} // namespace dialogs

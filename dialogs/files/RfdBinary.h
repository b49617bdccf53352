#pragma once
// The binary way of the RFD dialog: the memory copy with its polled status, and the file
// generation from that copy. These call the library directly, outside the call log.
#include "dialogs/files/RfdRules.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <string>

namespace rfd {

// The memory copy the library writes, under this bare name.
inline const char *const kMemoryCopy = "Memorias.tdm";

// One poll of the copy's status.
struct BinaryStatus {
    int32_t code = 0;    // 256 done; 512, 768 and 1024 failed
    int32_t ended = 0;   // not 0: the copy is over
    int32_t total = 0;   // the progress bar's maximum for the current stage
    int32_t current = 0; // its position
    QString text;        // the library's message for the stage
    int32_t answer = 1;  // the poll's own result
};

bool endsCopy(const BinaryStatus &s);

// Polls until the library reports the end, calling show after every poll (stageChanged
// when the status code differs from the previous one, the first poll included). True
// when the last code is 256. A poll the library refuses ends the copy as failed, unshown,
// with its answer in refused: its out-values say nothing, and polling on would never end.
bool followCopy(const std::function<BinaryStatus()> &poll,
                const std::function<void(const BinaryStatus &, bool stageChanged)> &show, int32_t &refused);

// Starts the copy: the serial number read straight into 21 blanks, then the copy itself.
// The library's answers are not looked at; the status polls tell how it goes.
void startCopy();

// Polls the library once. The text buffer is the caller's, filled with blanks once before
// the first poll and handed back as the library left it.
BinaryStatus pollCopy(std::string &textBuffer);

// Builds one file from the copy; 1 on success.
int32_t generateFile(const FileJob &job, char type);

} // namespace rfd

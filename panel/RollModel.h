#pragma once
// The paper roll as a list model over the memory's detail tape, with the few lines a power cut
// left on the paper only in their places. Without those, row r is the line with rowid r + 1:
// the tape is only ever appended to, so its ids run from 1 without gaps (a missing id would
// show as a blank line). Lines are read in blocks when a view asks
// for them and a bounded number of blocks is kept, so a tape of millions of lines opens
// at once and costs the same memory as a short one.
#include "emulator/memory/Store.h"

#include <QAbstractListModel>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace panel {

class RollModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        BoldRole = Qt::UserRole + 1, // emphasised line
        TearRole,                    // first line of a document after another: the paper is torn above
        CooRole,
    };
    static constexpr int64_t kBlock = 256;
    static constexpr size_t kMaxBlocks = 256;

    // store: none gives an empty roll.
    RollModel(memory::Store *store, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Another memory's tape from its first line, or none (the one watched was deleted or
    // replaced).
    void restart(memory::Store *store);

    // The id of the last tape line the model holds, and of the last paper-only line.
    int64_t last() const { return last_; }
    int64_t lastPaperOnly() const { return only_.empty() ? 0 : only_.back().id; }
    // The tape now ends at last; tail holds its newest lines (any number of them), paperOnly the
    // paper-only lines after lastPaperOnly() (all at the end: a cut follows the tape's last line).
    void grow(int64_t last, std::vector<memory::TapeLine> tail,
              const std::vector<memory::PaperOnlyLine> &paperOnly = {});

    // A line by row, read from the memory when its block is not at hand; nullptr for a
    // row out of range, a missing id or a memory that cannot be read.
    const memory::TapeLine *line(int row) const;
    // The rows of the document that holds row (first, last).
    std::pair<int, int> documentAt(int row) const;
    // Blocks read from the memory so far (the tail handed in by grow() is not counted).
    int fetches() const { return fetches_; }

private:
    struct Block {
        std::vector<memory::TapeLine> lines = std::vector<memory::TapeLine>(kBlock); // id 0: not here
        int64_t readUpTo = 0; // ids up to this were asked of the memory
        uint64_t used = 0;
    };
    Block &block(int64_t index) const;
    // The tape's id at row, or 0 with the paper-only line there in *only.
    int64_t idAt(int row, const memory::TapeLine **only) const;
    bool fetch(int64_t index, Block &b) const;

    memory::Store *store_;
    int64_t last_ = 0;
    std::vector<memory::TapeLine> only_; // paper-only lines (id: theirs), in order
    std::vector<int64_t> onlyRow_;       // the row of each
    mutable std::unordered_map<int64_t, Block> blocks_;
    mutable uint64_t clock_ = 0;
    mutable int fetches_ = 0;
};

} // namespace panel

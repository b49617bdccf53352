/*
 * Serves the roll's rows from a cache of fixed-size blocks of tape lines, with paper-only lines
 * placed at stored rows. line() maps a row through idAt() to either a paper-only line or a tape
 * id. It then gets that id's block from block(), which evicts the least recently used block once
 * kMaxBlocks are held, and calls fetch() only for ids the memory has not yet been asked for.
 * grow() writes newly committed lines straight into blocks and announces the new rows. restart()
 * and a shrinking tape reset everything.
 */
#include "panel/RollModel.h"

#include "base/Cp1252.h"

#include <algorithm>
#include <climits>

namespace panel {

RollModel::RollModel(memory::Store *store, QObject *parent) : QAbstractListModel(parent), store_(store) {}

void RollModel::restart(memory::Store *store) {
    beginResetModel();
    store_ = store;
    last_ = 0;
    blocks_.clear();
    only_.clear(), onlyRow_.clear();
    endResetModel();
}

int RollModel::rowCount(const QModelIndex &parent) const {
    // Rows are the tape lines plus the paper-only lines, capped at INT_MAX because the view counts
    // rows in int.
    return parent.isValid() ? 0 : int(std::min<int64_t>(last_ + int64_t(only_.size()), INT_MAX));
}

int64_t RollModel::idAt(int row, const memory::TapeLine **only) const {
    *only = nullptr;
    // onlyRow_ ascends, because grow() appends rows built from increasing after values plus the
    // growing only_.size(). The search tells whether the row is paper-only and how many paper-only
    // rows lie before it.
    const auto it = std::lower_bound(onlyRow_.begin(), onlyRow_.end(), int64_t(row));
    if (it != onlyRow_.end() && *it == row) {
        *only = &only_[size_t(it - onlyRow_.begin())];
        return 0;
    }
    // Example: with a paper-only row at 3, row 2 gives 2 - 0 + 1 = id 3, and row 5 gives 5 - 1 + 1
    // = id 5.
    return int64_t(row) - (it - onlyRow_.begin()) + 1;
}

RollModel::Block &RollModel::block(int64_t index) const {
    auto it = blocks_.find(index);
    if (it == blocks_.end()) {
        if (blocks_.size() >= kMaxBlocks) {
            // Forget the block used longest ago; a scan of a few hundred entries costs less
            // than one read it saves.
            auto oldest = std::min_element(blocks_.begin(), blocks_.end(), [](const auto &a, const auto &b) {
                return a.second.used < b.second.used;
            });
            blocks_.erase(oldest);
        }
        it = blocks_.emplace(index, Block{}).first;
    }
    // Each lookup stamps the block with the next clock value, so a line that is only read still
    // keeps its block from eviction.
    it->second.used = ++clock_;
    return it->second;
}

bool RollModel::fetch(int64_t index, Block &b) const {
    std::vector<memory::TapeLine> got;
    // Block 0 holds ids 1 to 256 and block 1 holds ids 257 to 512.
    const int64_t first = index * kBlock + 1;
    ++fetches_;
    if (!store_ || !store_->tapeAfter(first - 1, int32_t(kBlock), got))
        return false;
    for (auto &l : got)
        if (l.id >= first && l.id < first + kBlock)
            b.lines[size_t(l.id - first)] = std::move(l);
    // readUpTo stops at last_, so ids past the current end are asked for again once grow() raises
    // last_.
    b.readUpTo = std::min(first + kBlock - 1, last_);
    return true;
}

const memory::TapeLine *RollModel::line(int row) const {
    if (row < 0 || row >= rowCount())
        return nullptr;
    const memory::TapeLine *only = nullptr;
    const int64_t id = idAt(row, &only);
    if (only)
        return only;
    if (id < 1 || id > last_)
        return nullptr;
    const int64_t index = (id - 1) / kBlock;
    Block &b = block(index);
    const auto &l = b.lines[size_t((id - 1) % kBlock)];
    // A slot holding any other id, 0 by default, means the line has not been read.
    if (l.id == id)
        return &l;
    // An id already asked for and still absent is a gap in the tape: it shows as nullptr without a
    // second read.
    if (id <= b.readUpTo || !fetch(index, b))
        return nullptr;
    return l.id == id ? &l : nullptr;
}

QVariant RollModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid())
        return {};
    const memory::TapeLine *l = line(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return l ? QString::fromStdString(base::cp1252ToUtf8(l->text)) : QString();
    case BoldRole:
        return l && l->bold;
    case CooRole:
        return l ? l->coo : 0;
    case TearRole: {
        if (!l || index.row() == 0)
            return false;
        const int32_t coo = l->coo;
        const memory::TapeLine *above = line(index.row() - 1);
        return above && above->coo != coo;
    }
    default:
        return {};
    }
}

void RollModel::grow(int64_t last, std::vector<memory::TapeLine> tail,
                     const std::vector<memory::PaperOnlyLine> &paperOnly) {
    if (last < last_) {
        // Another file under the same name: start over.
        beginResetModel();
        blocks_.clear();
        only_.clear(), onlyRow_.clear();
        last_ = last;
        endResetModel();
    }
    for (auto &l : tail) {
        // Lines with ids outside 1..last are dropped; the others may create blocks and so evict
        // older ones.
        if (l.id < 1 || l.id > last)
            continue;
        Block &b = block((l.id - 1) / kBlock);
        b.lines[size_t((l.id - 1) % kBlock)] = std::move(l);
    }
    size_t newOnly = 0;
    for (const auto &p : paperOnly)
        newOnly += p.after <= last && p.id > lastPaperOnly() ? 1 : 0;
    if (last > last_ || newOnly) {
        const int first = rowCount();
        beginInsertRows({}, first,
                        int(std::min<int64_t>(last + int64_t(only_.size() + newOnly), INT_MAX)) - 1);
        last_ = last;
        // Each after the tape's line it followed, and after the paper-only lines before it.
        for (const auto &p : paperOnly)
            if (p.after <= last && p.id > lastPaperOnly()) {
                // A paper-only line's row is its after id plus the paper-only lines already
                // placed. With after 4 and none before, it takes row 4, right below id 4 at row 3.
                onlyRow_.push_back(p.after + int64_t(only_.size()));
                only_.push_back({p.id, p.coo, "", p.bold, p.text});
            }
        endInsertRows();
    }
}

std::pair<int, int> RollModel::documentAt(int row) const {
    const memory::TapeLine *l = line(row);
    if (!l)
        return {row, row};
    const int32_t coo = l->coo;
    auto same = [&](int r) {
        const memory::TapeLine *o = line(r);
        return o && o->coo == coo;
    };
    int first = row, lastRow = row;
    // Each step outward reads through line(), so a long document may fetch several blocks.
    while (first > 0 && same(first - 1))
        --first;
    while (lastRow + 1 < rowCount() && same(lastRow + 1))
        ++lastRow;
    return {first, lastRow};
}

} // namespace panel

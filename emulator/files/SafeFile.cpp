#include "emulator/files/SafeFile.h"

#include "base/DrivePath.h"
#include "base/ExeDir.h"
#include "base/Platform.h"
#include "emulator/memory/OpenMemories.h"
#include "emulator/memory/Store.h"

#include <filesystem>
#include <streambuf>

namespace files {
namespace {

namespace fs = std::filesystem;

// A buffered stream onto an open file that remembers a failed write.
class FileBuf : public std::streambuf {
public:
    explicit FileBuf(platform::File &file) : file_(file) { setp(buf_, buf_ + sizeof buf_); }
    bool failed() const { return failed_; }

protected:
    int_type overflow(int_type c) override {
        if (!flush())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return flush() ? 0 : -1; }

private:
    bool flush() {
        if (!file_.write(pbase(), size_t(pptr() - pbase()))) {
            failed_ = true;
            return false;
        }
        setp(buf_, buf_ + sizeof buf_);
        return true;
    }

    platform::File &file_;
    bool failed_ = false;
    char buf_[1 << 16];
};

std::string absoluteTarget(const std::string &target) {
    std::error_code ec;
    const fs::path p = fs::absolute(platform::fsPath(base::drivePath(target)), ec);
    return ec ? std::string() : platform::utf8(p);
}

// The same file, by identity when both exist, else by the resolved name.
bool sameFile(const std::string &a, const std::string &b) {
    const auto ia = memory::fileId(a), ib = memory::fileId(b);
    if (ia || ib)
        return ia == ib;
    std::error_code ec;
    return fs::weakly_canonical(platform::fsPath(a), ec) == fs::weakly_canonical(platform::fsPath(b), ec);
}

// The printer's own settings: the Tolvo.ini it opened with, the one the next opening here
// would read, the one beside the program (the Sintegra folder) and the check layouts.
bool isSettingsFile(const std::string &path) {
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    for (const std::string &settings :
         {memory::settingsInUse(), platform::utf8(here / "Tolvo.ini"), platform::utf8(here / "Cheques.ini"),
          platform::utf8(platform::fsPath(base::exeDir()) / "Tolvo.ini")})
        if (!settings.empty() && sameFile(path, settings))
            return true;
    return false;
}

// Temporary files of runs that were killed: a live one is locked by the run that writes it.
void removeStale(const fs::path &target) {
    const std::string prefix = "." + platform::utf8(target.filename()).substr(0, 200) + ".";
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(target.parent_path(), ec)) {
        const std::string name = platform::utf8(e.path().filename());
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
            platform::removeIfAbandoned(platform::utf8(e.path()));
    }
}

} // namespace

bool isMemoryTarget(const std::string &target) {
    const std::string path = absoluteTarget(target);
    return !path.empty() && memory::isMemoryFile(path);
}

struct SafeFile::Impl {
    platform::File file;
    std::string temporary, target;
    std::unique_ptr<FileBuf> buf;
    std::ostream out{nullptr};
};

SafeFile::SafeFile() : impl_(std::make_unique<Impl>()) {}

SafeFile::~SafeFile() {
    discard();
}

ecf::Err SafeFile::open(const std::string &target) {
    discard();
    Impl &f = *impl_;
    f.target = absoluteTarget(target);
    const fs::path p = platform::fsPath(f.target);
    // A name, not a folder: "c:\" or "rfd/" is nowhere to write a file.
    if (f.target.empty() || !p.has_filename() || target.empty() || target.back() == '/' ||
        target.back() == '\\')
        return ecf::Err::FileError;
    if (memory::isMemoryFile(f.target))
        return ecf::Err::OutputIsMemory;
    if (isSettingsFile(f.target))
        return ecf::Err::OutputIsSettings;
    // Only a regular file is ever replaced (a link to one counts): never a device, a pipe, a
    // socket or a folder.
    if (const platform::Kind k = platform::info(f.target).kind;
        k != platform::Kind::Missing && k != platform::Kind::Regular)
        return ecf::Err::OutputNotRegular;
    removeStale(p);
    // Beside the target, so the rename never crosses file systems; hidden and uniquely named,
    // and locked while it is written (see removeStale).
    std::string name = platform::utf8(p.filename()).substr(0, 200);
    std::string pattern = platform::utf8(p.parent_path() / ("." + name + ".XXXXXX"));
    f.file = platform::File::createUnique(pattern);
    if (!f.file.isOpen())
        return ecf::Err::FileError;
    f.file.lockWhole();
    f.temporary = pattern;
    f.buf = std::make_unique<FileBuf>(f.file);
    f.out.rdbuf(f.buf.get());
    f.out.clear();
    return ecf::Err::None;
}

std::ostream &SafeFile::out() {
    return impl_->out;
}

const std::string &SafeFile::temporary() const {
    return impl_->temporary;
}

const std::string &SafeFile::target() const {
    return impl_->target;
}

bool SafeFile::commit() {
    Impl &f = *impl_;
    if (!f.file.isOpen())
        return false;
    f.out.flush();
    bool ok = f.out.good() && !f.buf->failed() && f.file.sync() && f.file.takeDefaultPermissions();
    ok = f.file.close() && ok;
    // Checked again at the last moment: the memory's journal, or something that is not a file,
    // may have appeared meanwhile.
    const platform::Kind now = platform::info(f.target).kind;
    ok = ok && !memory::isMemoryFile(f.target) &&
         (now == platform::Kind::Missing || now == platform::Kind::Regular) &&
         platform::replace(f.temporary, f.target);
    if (!ok) {
        discard();
        return false;
    }
    f.temporary.clear();
    // The new name reaches the disk too.
    platform::syncFolder(platform::utf8(platform::fsPath(f.target).parent_path()));
    return true;
}

void SafeFile::discard() {
    Impl &f = *impl_;
    f.out.rdbuf(nullptr);
    f.buf.reset();
    f.file.close();
    if (!f.temporary.empty())
        platform::remove(f.temporary);
    f.temporary.clear();
}

} // namespace files

// The binary way to the RFD files: a copy of the memories made in the background, whose
// progress the caller polls, then RFD files built from that copy.
#include "base/DrivePath.h"
#include "base/Platform.h"
#include "emulator/api/Guard.h"
#include "emulator/api/Session.h"
#include "emulator/api/Text.h"
#include "emulator/files/Ead.h"
#include "emulator/files/Fields.h"
#include "emulator/files/Output.h"
#include "emulator/files/Rfd.h"
#include "emulator/files/SafeFile.h"
#include "emulator/include/tolvo.h"

#include <filesystem>
#include <mutex>
#include <thread>

using api::in;
using api::Kind;
using api::run;
using api::Session;
using ecf::Err;

namespace {

// Status codes the caller polls for: the stages, then one end.
enum Stage : int32_t {
    kStarting = 1,
    kCopying = 2,
    kDone = 256,
    kSourceFailed = 512, // the memory could not be read
    kTargetFailed = 768, // the copy could not be written
    kCheckFailed = 1024, // the copy did not check out
};

class CopyJob {
public:
    ~CopyJob() {
        if (thread_.joinable())
            thread_.join();
    }
    bool running() {
        std::lock_guard lock(mutex_);
        return started_ && !finished_;
    }
    void set(int32_t code, bool finished, int32_t total, int32_t current, const std::string &text) {
        std::lock_guard lock(mutex_);
        code_ = code, finished_ = finished, total_ = total, current_ = current, text_ = text;
    }
    void progress(int32_t current, int32_t total) {
        std::lock_guard lock(mutex_);
        current_ = current, total_ = total;
    }
    void read(int32_t &code, bool &finished, int32_t &total, int32_t &current, std::string &text) {
        std::lock_guard lock(mutex_);
        code = code_, finished = finished_, total = total_, current = current_, text = text_;
    }
    // Copies the memory at `from` into the file `to` was opened for, and puts it in place whole.
    // False, starting nothing, while another copy runs: the check and the start are one step,
    // so two threads asking at once never both start one.
    bool start(const std::string &from, std::unique_ptr<files::SafeFile> &to) {
        std::lock_guard lock(mutex_);
        if (started_ && !finished_)
            return false;
        // The last copy has ended (it said so last thing): its thread only has to be let go.
        if (thread_.joinable())
            thread_.join();
        started_ = true;
        code_ = kStarting, finished_ = false, total_ = 1, current_ = 0;
        text_ = api::cp("Iniciando a leitura das memórias");
        thread_ = std::thread([this, from, file = std::move(to)] {
            set(kCopying, false, 1, 0, api::cp("Lendo memória fiscal e fita-detalhe"));
            std::string why;
            auto fault = memory::Store::copyFile(
                from, file->temporary(), [this](int done, int total) { progress(done, total); }, why);
            // Only now, without the key, does the copy get its final mode and name.
            if (fault == memory::Store::CopyFault::None && !file->commit())
                fault = memory::Store::CopyFault::Target;
            file->discard();
            int32_t total = 0, current = 0, code = 0;
            bool finished = false;
            std::string text;
            read(code, finished, total, current, text);
            switch (fault) {
            case memory::Store::CopyFault::None:
                return set(kDone, true, total, total, api::cp("Leitura das memórias concluída"));
            case memory::Store::CopyFault::Source:
                return set(kSourceFailed, true, total, current, api::cp("Erro na leitura das memórias"));
            case memory::Store::CopyFault::Target:
                return set(kTargetFailed, true, total, current,
                           api::cp("Erro ao gravar o arquivo das memórias"));
            case memory::Store::CopyFault::Check:
                return set(kCheckFailed, true, total, current, api::cp("Arquivo das memórias inconsistente"));
            }
        });
        return true;
    }

private:
    std::mutex mutex_;
    std::thread thread_;
    bool started_ = false, finished_ = true;
    int32_t code_ = kSourceFailed, total_ = 0, current_ = 0;
    std::string text_ = api::cp("Nenhuma leitura das memórias iniciada");
};

CopyJob &job() {
    static CopyJob j;
    return j;
}

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// Start and end of the interval as the type reads them: yyyymmdd dates, or COO numbers.
std::optional<int32_t> bound(char type, const std::string &text) {
    if (type == 'C') {
        const auto n = ecf::parseCount(text);
        return n && !text.empty() ? std::optional<int32_t>(int32_t(*n)) : std::nullopt;
    }
    const std::string d = files::digitsOf(text);
    if (text.size() == 8 && d.size() == 8) {
        const int32_t v = std::stoi(d);
        // through dd/mm/yyyy, which checks the calendar
        if (ecf::parseDate(d.substr(6, 2) + "/" + d.substr(4, 2) + "/" + d.substr(0, 4)))
            return v;
        return std::nullopt;
    }
    return ecf::parseDate(text);
}

// The span of the copy that the interval names.
Err spanOf(memory::Store &copy, char type, int32_t first, int32_t last, files::RfdSpan &span) {
    std::vector<ecf::ZRecord> all;
    if (!copy.zByNumber(1, ecf::kMaxReductions, all))
        return Err::MemoryFault;
    for (const auto &z : all) {
        const int32_t key = type == 'M' ? z.movementDate : type == 'D' ? files::isoDate(z.emitted) : z.coo;
        if (key >= first && key <= last)
            span.reductions.push_back(z);
    }
    if (type == 'C') {
        span.documents = memory::DocRange::coos(first, last);
        span.cooLast = last;
    } else if (span.reductions.empty()) {
        return Err::NoData;
    } else {
        // The documents of those days, found by their Z: the COO may have wrapped among them.
        span.documents = memory::DocRange::days(span.reductions.front().crz, span.reductions.back().crz);
        span.cooLast = span.reductions.back().coo;
    }
    if (!span.reductions.empty()) {
        span.dateFirst = span.reductions.front().movementDate;
        span.dateLast = span.reductions.back().movementDate;
    }
    return Err::None;
}

} // namespace

extern "C" {

TOLVO_API Tolvo_LeMemoriasBinario(const char *file, const char *serial, int32_t flag) {
    return api::guard([&]() -> int32_t {
        const std::string target = api::fileName(file), who = trimmed(in(serial));
        bool started = false;
        auto copy = std::make_unique<files::SafeFile>();
        // The answer and the poller's end it leaves are one step too.
        std::lock_guard lock(Session::get().mutex);
        int32_t r = run(Kind::Control, [&](Session &s) {
            if (target.empty() || flag != 0)
                return s.ecf.badParameter("Arquivo: nome do arquivo; indicador: 0");
            if (!who.empty() && who != s.ecf.s.id.serial)
                return Err::OtherPrinter;
            if (job().running())
                return Err::CopyRunning;
            // Owner-only from the start: the copy holds the private key until it is taken out.
            if (Err e = copy->open(target); e != Err::None)
                return e;
            if (!job().start(s.store->path(), copy)) {
                copy->discard();
                return Err::CopyRunning;
            }
            started = true;
            return Err::None;
        });
        const int32_t code = Session::get().errorCode;
        if (!started && code != int32_t(Err::CopyRunning) && !job().running()) {
            // The caller polls until an end: give it one, with the reason.
            job().set(code == int32_t(Err::OutputIsMemory) || code == int32_t(Err::FileError) ? kTargetFailed
                                                                                              : kSourceFailed,
                      true, 0, 0, Session::get().errorText);
        }
        return r;
    });
}

TOLVO_API Tolvo_LeStatusGeraBinario(int32_t *status, int32_t *finished, int32_t *total, int32_t *current,
                                    char *text) {
    return api::guard([&]() -> int32_t {
        // Polled while a copy runs: a null pointer is refused without touching the last error.
        if (!api::given({status, finished, total, current, text}))
            return -2;
        int32_t code = 0, t = 0, c = 0;
        bool end = false;
        std::string message;
        job().read(code, end, t, c, message);
        *status = code;
        *finished = end ? 1 : 0;
        *total = t;
        *current = c;
        api::out(text, TOLVO_LEN_STATUS_BINARIO - 1, message);
        return 1;
    });
}

TOLVO_API Tolvo_GeraArquivoATO17Binario(const char *source, const char *target, const char *start,
                                        const char *end, char type, const char *user, const char *origin) {
    return api::guard([&]() -> int32_t {
        const std::string src = base::drivePath(api::fileName(source)), dst = api::fileName(target),
                          a = in(start), b = in(end), u = in(user), o = in(origin);
        // The key signing the files is the printer's own, never in the copy: it may have to be made.
        return run(Kind::Control, [&](Session &s) {
            const char t = char(std::toupper(static_cast<unsigned char>(type)));
            const auto first = bound(t, a), last = bound(t, b);
            const auto number = ecf::parseCount(u);
            if (src.empty() || dst.empty() || (t != 'M' && t != 'D' && t != 'C') || !first || !last ||
                *first > *last || u.size() != 2 || !number || int32_t(*number) != s.ecf.s.id.user ||
                (o != "TDM" && o != "tdm"))
                return s.ecf.badParameter("Arquivos, tipo M, D ou C com seu intervalo, usuário e origem TDM");
            if (job().running())
                return Err::CopyRunning;
            if (files::isMemoryTarget(dst))
                return Err::OutputIsMemory;
            std::string why;
            auto copy = memory::Store::openExisting(src, why);
            if (!copy)
                return Err::FileError;
            ecf::State state;
            std::vector<ecf::Item> items;
            memory::KeyPair key;
            if (!copy->snapshot(state, items, why) || !files::printerKey(*s.store, key))
                return Err::MemoryFault;
            if (state.id.serial != s.ecf.s.id.serial)
                return Err::OtherPrinter;
            files::RfdSpan span;
            if (Err e = spanOf(*copy, t, *first, *last, span); e != Err::None)
                return e;
            if (!copy->begin(false))
                return Err::MemoryFault;
            const std::string folder = platform::utf8(platform::fsPath(base::drivePath(dst)).parent_path());
            if (!files::makeFolder(folder.empty() ? "." : folder))
                return Err::FileError;
            Err e = files::writePublicKey(folder.empty() ? "." : folder, state.id.serial, key);
            if (e == Err::None)
                e = files::writeRfd(*copy, state, span, key, dst);
            copy->rollback();
            return e;
        });
    });
}

} // extern "C"

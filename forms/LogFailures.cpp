#include "forms/LogFailures.h"

#include "forms/MessageBoxes.h"
#include "gateway/CallLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>
#include <mutex>
#include <optional>

namespace forms {

namespace {

// How deep in event handling the user-interface thread is; other threads stay at 0.
thread_local int t_level = 0;

std::mutex g_mutex;
std::optional<gateway::LogFailure> g_pending; // the first failure not told yet
int g_pendingLevel = 0;                       // told when an event at this level or outer ends
std::atomic<bool> g_anyPending{false};
int g_holds = 0; // LogFailureHold objects alive (user-interface thread only)

void remember(const gateway::LogFailure &failure) {
    // Outside any event (a worker, or code run directly) the failure is told at the end of
    // the next event, unless a hold keeps it for its owner.
    const int level = t_level > 0 ? t_level : std::numeric_limits<int>::max();
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_pending) {
        g_pending = failure;
        g_pendingLevel = level;
    } else {
        g_pendingLevel = std::min(g_pendingLevel, level);
    }
    g_anyPending.store(true, std::memory_order_release);
}

std::optional<gateway::LogFailure> take(int endingLevel) {
    if (!g_anyPending.load(std::memory_order_acquire))
        return std::nullopt;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_pending || g_pendingLevel < endingLevel)
        return std::nullopt;
    std::optional<gateway::LogFailure> failure = std::move(g_pending);
    g_pending.reset();
    g_anyPending.store(false, std::memory_order_release);
    return failure;
}

void tell(const gateway::LogFailure &failure) {
    boxes().show({kProgramTitle, logFailureText(failure), BoxIcon::Warning});
}

QString reason(int error) {
    switch (error) {
    case EISDIR:
        return QString::fromUtf8("existe uma pasta com esse nome");
    case EACCES:
    case EPERM:
        return QString::fromUtf8("acesso negado");
    case EROFS:
        return QString::fromUtf8("o disco é somente leitura");
    case ENOSPC:
    case EDQUOT:
        return QString::fromUtf8("disco cheio");
    case EFBIG:
        return QString::fromUtf8("o arquivo chegou ao tamanho máximo permitido");
    case ENOENT:
    case ENOTDIR:
        return QString::fromUtf8("a pasta de trabalho não existe mais");
    default:
        return QString::fromUtf8("erro de entrada/saída nº %1").arg(error);
    }
}

} // namespace

QString logFailureText(const gateway::LogFailure &failure) {
    return QString::fromUtf8("Não foi possível gravar o log de chamadas \"%1\": %2.\n"
                             "O retorno da impressora foi verificado e mostrado normalmente, mas "
                             "a operação não ficou registrada no log.")
        .arg(QFile::decodeName(QByteArray::fromStdString(failure.path)), reason(failure.error));
}

void watchCallLog() {
    gateway::setLogFailureHandler(remember);
}

void reportLogFailure() {
    if (auto failure = take(0))
        tell(*failure);
}

LogFailureHold::LogFailureHold() {
    ++g_holds;
}

LogFailureHold::~LogFailureHold() {
    --g_holds;
}

int beginEvent() {
    return ++t_level;
}

void endEvent(int level) {
    --t_level;
    if (g_holds > 0 || QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    if (auto failure = take(level))
        tell(*failure);
}

} // namespace forms

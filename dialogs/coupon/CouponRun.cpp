/*
 * Runs a whole sale against the device gateway and reports each step through the addLine callback.
 * Time of day and elapsed time come from the injected RunClock, so callers can supply a fixed
 * clock. The item count is parsed after the start line is written and before any command is sent.
 */
#include "dialogs/coupon/CouponRun.h"

#include "forms/Regional.h"
#include "gateway/DeviceGateway.h"
#include "gateway/ResultCheck.h"

namespace dialogs {

RunClock RunClock::system() {
    return {[] { return QTime::currentTime(); }, [] { return std::chrono::steady_clock::now(); }};
}

void runCompleteCoupon(const QString &itemCount, const RunClock &clock,
                       const std::function<void(const QString &)> &addLine) {
    // Taken before the first line, so the duration covers the whole run.
    const auto started = clock.ticks();
    addLine(QString::fromUtf8("Início Venda: ") + forms::TimeToStr(clock.timeOfDay()));
    const int items = forms::StrToInt(itemCount);

    addLine("Abrindo Cupom Fiscal...");
    gateway::ShowLibraryError(DeviceGateway::AbreCupom("")); // the run goes on either way

    addLine("Vendendo Itens Solicitados");
    addLine("VendeItem('001','Impressora ZEL','01','I','2','2','0,05','','')");
    // A count of zero or less sells nothing. The result of each sale is not checked.
    for (int i = 0; i < items; ++i)
        DeviceGateway::VendeItem("001", "Impressora ZEL", "01", "I", "2", 2, "0,05", "", "");

    addLine("Fechamento do Cupom....");
    DeviceGateway::FechaCupomResumido("-2", "OBRIGADA");

    addLine("Fim: " + forms::TimeToStr(clock.timeOfDay()));
    // Truncated to whole seconds: a run of 1.9 s reports 1.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(clock.ticks() - started).count();
    addLine(QString::fromUtf8("Duração: ") + QString::number(seconds) + " segundo(s)");
}

} // namespace dialogs

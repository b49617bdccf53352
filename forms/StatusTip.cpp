/*
 * Builds the tooltip text for the printer's acknowledge byte and its status bytes ST1 and ST2.
 * Captions come from a table keyed by byte and bit weight. statusTip puts the ACK into words with
 * ackText. For each status byte it then writes a header line, followed by one line per table bit
 * set in that byte, in table order.
 */
#include "forms/StatusTip.h"

#include <QStringList>

namespace forms {

// Each byte's entries run from weight 128 down to 1, which is why the tooltip lists set bits
// heaviest first.
const StatusBit kStatusBits[16] = {
    {1, 128, "Fim do papel"},
    {1, 64, "Pouco papel"},
    {1, 32, "Erro no relógio"},
    {1, 16, "Impressora em erro"},
    {1, 8, "Primeiro dado do CMD não foi ESC (1Bh)"},
    {1, 4, "Comando inexistente"},
    {1, 2, "Cupom Fiscal aberto"},
    {1, 1, "Número de parâmetros do CMD inválido"},
    {2, 128, "Tipo do parâmetro do CMD inválido"},
    {2, 64, "Memória fiscal lotada"},
    {2, 32, "Erro na RAM CMOS não volátil"},
    {2, 16, "Alíquota não programada"},
    {2, 8, "Capacidade de alíquotas esgotada"},
    {2, 4, "Cancelamento não permitido"},
    {2, 2, "CNPJ/IE não programados"},
    {2, 1, "Comando não executado"},
};

namespace {

// Only 6 and 21 have captions; any other acknowledge value reads as unknown.
QString ackText(int32_t ack) {
    switch (ack) {
    case 6:
        return QString::fromUtf8("a impressora recebeu o comando");
    case 21:
        return QString::fromUtf8("a impressora recusou o comando");
    default:
        return QString::fromUtf8("resposta desconhecida");
    }
}

} // namespace

QString statusTip(int32_t ack, int32_t st1, int32_t st2) {
    QStringList lines{QString("ACK %1: %2").arg(ack).arg(ackText(ack))};
    for (int byte : {1, 2}) {
        const int32_t value = byte == 1 ? st1 : st2;
        QStringList set;
        // Only weights 1 to 128 are in the table, so bits above them never appear. Example: ST1 =
        // 129 lists 128 and 1.
        for (const StatusBit &b : kStatusBits)
            if (b.byte == byte && (value & b.weight))
                set << QString("  %1 - %2").arg(b.weight).arg(QString::fromUtf8(b.caption));
        lines << QString("ST%1 %2: %3")
                     .arg(byte)
                     .arg(value)
                     .arg(set.isEmpty() ? QString::fromUtf8("nenhum bit ligado")
                                        : QString::fromUtf8("bits ligados"));
        // The set lines follow their header; an empty set adds nothing after it.
        lines << set;
    }
    return lines.join('\n');
}

} // namespace forms

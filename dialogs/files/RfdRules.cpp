/*
 * Window-free helpers of the RFD dialog. They map interval kinds to type codes, encode a day as a
 * file-name suffix, list the days of a range and build the file jobs for one-file or per-day
 * generation. They also advance the busy caption and the progress bar position.
 */
#include "dialogs/files/RfdRules.h"

namespace rfd {

char typeCode(Interval kind) {
    switch (kind) {
    case Interval::DtEmissao:
        return 'D';
    case Interval::COO:
        return 'C';
    case Interval::DtMovimentacao:
    case Interval::ReducaoZ:
        break;
    }
    // DtMovimentacao and ReducaoZ both give 'M', as does any value outside the four listed.
    return 'M';
}

bool byDate(Interval kind) {
    return kind == Interval::DtMovimentacao || kind == Interval::DtEmissao;
}

QChar CodigoNumero(int n) {
    return n < 10 ? QChar('0' + n) : QChar(n + 55);
}

QString CodigoDia(const QDate &day) {
    const QString year = QString::number(day.year());
    // The year digit is the fourth character of the year text: 2024 gives "4".
    return QString(".") + CodigoNumero(day.day()) + CodigoNumero(day.month()) + year.mid(3, 1);
}

QString ymd(const QDate &day) {
    return day.toString("yyyyMMdd");
}

QString ddmmyy(const QDate &day) {
    return day.toString("ddMMyy");
}

std::vector<QDate> days(const QDate &first, const QDate &last) {
    std::vector<QDate> out;
    // An invalid date at either end gives an empty list.
    for (QDate d = first; d.isValid() && last.isValid() && d <= last; d = d.addDays(1))
        out.push_back(d);
    return out;
}

QString serialOrDefault(const QString &serial) {
    return serial.isEmpty() ? QString("RFD") : serial;
}

FileJob oneFileJob(const QString &folder, const QString &serial, const QString &start, const QString &end) {
    const QString name = serial + ".txt";
    return {folder + name, name, start, end};
}

std::vector<FileJob> perDayJobs(const QString &folder, const QString &serial, const QDate &first,
                                const QDate &last) {
    std::vector<FileJob> jobs;
    for (const QDate &d : days(first, last)) {
        const QString name = serial + CodigoDia(d);
        // The start and end of each day's job are both that day as "YYYYMMDD".
        jobs.push_back({folder + name, name, ymd(d), ymd(d)});
    }
    return jobs;
}

QString nextBusyCaption(const QString &caption) {
    static const QString base = QString::fromUtf8("Em Andamento");
    // "Em Andamento..." goes back to the bare "Em Andamento", so the dots cycle from none to
    // three.
    if (caption == base + "...")
        return base;
    if (caption == base || caption == base + "." || caption == base + "..")
        return caption + ".";
    return caption;
}

int stepPosition(int position, int step, int minimum, int maximum) {
    const int next = position + step;
    // When next passes the maximum it wraps around. For example, position 90, step 20, minimum 0
    // and maximum 100 give (110 - 0) % 100 + 0 = 10. A range with no width is clamped to the
    // maximum instead.
    if (next <= maximum || maximum <= minimum)
        return next > maximum ? maximum : next;
    return (next - minimum) % (maximum - minimum) + minimum;
}

} // namespace rfd

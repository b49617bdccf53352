#pragma once
// The rules of the RFD dialog that need no window: interval kinds and their type codes,
// the day suffix of the file names, the days of a per-day run and the files it asks for.
#include <QDate>
#include <QString>
#include <vector>

namespace rfd {

// The four interval radio buttons, in the order they are drawn.
enum class Interval { DtMovimentacao, DtEmissao, ReducaoZ, COO };

// The one-letter type the binary generation hands to the library.
char typeCode(Interval kind);
// Movement or issue date: the pickers give the interval, not the edits.
bool byDate(Interval kind);

// 1..9 as the digit, 10 and more as the letter with code n + 55 (10 "A", 31 "V").
QChar CodigoNumero(int n);
// "." + day + month as CodigoNumero + the last digit of the year: 03/12/2024 gives ".3C4".
QString CodigoDia(const QDate &day);

// "YYYYMMDD", the dates of the binary generation.
QString ymd(const QDate &day);
// "ddmmyy", the dates of the text generation.
QString ddmmyy(const QDate &day);

// Every day from first to last, both included; none when first is later than last.
std::vector<QDate> days(const QDate &first, const QDate &last);

// The printer's serial, or "RFD" when it came back empty.
QString serialOrDefault(const QString &serial);

// One call of the binary file generation.
struct FileJob {
    QString target; // folder + name
    QString name;   // as the log shows it: serial + suffix
    QString start, end;
};

// One file: folder + serial + ".txt" over the whole interval.
FileJob oneFileJob(const QString &folder, const QString &serial, const QString &start, const QString &end);
// One file per day: folder + serial + CodigoDia(day), each day its own start and end.
std::vector<FileJob> perDayJobs(const QString &folder, const QString &serial, const QDate &first,
                                const QDate &last);

// The busy label's next caption: "Em Andamento" gains a dot up to three, then starts over;
// any other caption stays.
QString nextBusyCaption(const QString &caption);

// The progress bar's step: past the maximum it starts over from the beginning.
int stepPosition(int position, int step, int minimum, int maximum);

} // namespace rfd

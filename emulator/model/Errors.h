#pragma once
// The printer's refusals: one code per reason, with the Portuguese text that
// Tolvo_RetornoImpressora hands back (kept under 100 characters, as some callers
// prepare only 100). A refusal about one parameter adds which one and what it takes.
#include <cstddef>
#include <string>
#include <string_view>

namespace ecf {

enum class Err {
    None = 0,
    PortClosed = 1,
    NoAnswer = 2,
    Timeout = 3, // the answer did not come in time: the command may or may not have been done
    InvalidParameter = 4,
    DocumentOpen = 10,
    NoDocumentOpen = 11,
    CouponNotOpen = 12,
    OutOfSequence = 13,
    RateNotProgrammed = 20,
    ItemNotFound = 21,
    ItemCancelled = 22,
    ItemAdjusted = 23,
    SubtotalAdjusted = 24,
    NoSubtotalAdjustment = 25,
    MethodNotProgrammed = 26,
    NotFullyPaid = 27,
    NoItems = 28,
    AmountTooLarge = 29,
    NegativeTotal = 30,
    ZPending = 40,
    ZAlreadyDone = 41,
    DayClosedForSales = 42,
    ProgrammingNeedsDayClosed = 43,
    TechnicalInterventionOnly = 44,
    RatesFull = 45,
    TableFull = 46,
    AlreadyProgrammed = 47,
    ReportNotProgrammed = 50,
    TotalizerNotProgrammed = 51,
    LinkedNotAllowed = 52,
    LinkedAmountTooLarge = 53,
    CouponNotFound = 54,
    NoLinkedReceipt = 55,
    CancellationNotAllowed = 56,
    PaperEnd = 60,
    CoverOpen = 61,
    FiscalMemoryFull = 62,
    MemoryFault = 63,
    NoData = 64,
    FileError = 65,
    WrongModel = 66,
    MemoryDamaged = 67,
    MemoryVersion = 68,
    MemoryReadOnly = 69,
    CheckFileMissing = 70,
    BankUnknown = 71,
    CheckLayoutInvalid = 72,
    CheckAmountBeyondLayout = 73,
    CheckTextBeyondLayout = 74,
    OtherPrinter = 75,
    WrongProfile = 76,
    CopyRunning = 77,
    MemoryOutdated = 78,
    ClockBehind = 79,
    ValueBeyondField = 80,
    NotTapeDownload = 81,
    SourceUnreadable = 82,
    // Numbered apart from the printer's own refusals: the memory as a file.
    MemoryUnreachable = 90,
    MemoryReplaced = 91,
    OutputIsMemory = 92,
    SettingsUnreadable = 93,
    MemoryOtherName = 94,
    OutputNotRegular = 95,
    OutputIsSettings = 96,
    MemoryUpdating = 97,
};

// The Portuguese text of an error code (UTF-8; callers convert to cp1252).
std::string errorText(Err e);

// The most characters an error text has in cp1252: the shortest caller's buffer holds 100 bytes.
constexpr std::size_t kMaxErrorText = 99;

// Characters of a UTF-8 text once in cp1252 (one per code point).
std::size_t cp1252Length(std::string_view utf8);

// The text with the refused parameter and what it accepts ("Quantidade: maior que zero, até
// 3 decimais"). Every detail the printer gives fits whole beside its error's text; one that would
// not (a fault) loses its last words for an ellipsis, never half a word.
std::string errorText(Err e, const std::string &detail);

} // namespace ecf

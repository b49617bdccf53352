/*
 * tolvo.h - C API of the Tolvo fiscal printer (ECF) library.
 *
 * Conventions
 *  - Every function returns a 32-bit signed result:
 *        1  success
 *        0  refused or failed; Tolvo_RetornoImpressora gives the error code and text
 *       -2  malformed parameter (Tolvo_GeraRegistrosSpedMFD answers -1, see below)
 *       -4  settings file unreadable (error 93) or unknown port name
 *       -5  the port cannot be opened
 *      -27  the command ran, but the printer status afterwards is not 6,0,0,0
 *    Tolvo_GeraRegistrosSpedMFD answers -1 for a malformed parameter, adds
 *    TOLVO_PERFIL_INCORRETO (-6), and never answers -27.
 *  - Tolvo_RetornoImpressora's text has at most 99 characters (some callers prepare 100 bytes),
 *    always whole: a file name in it gives way in the middle to an ellipsis ("…", 0x85), never
 *    a word. For a refused parameter it names the parameter and what it accepts ("Parâmetro
 *    inválido - Quantidade: maior que zero, até 3 decimais"); after -27 it says that the
 *    command was carried out and names the warning ("Comando executado, com aviso: Pouco
 *    papel"), with error code 0. The last error stays readable until the next command.
 *  - Text in: zero-terminated 8-bit text in Windows-1252. A null pointer is an empty text.
 *  - Text out: every text the library writes (answers, error texts, printouts, files) is
 *    Windows-1252. The caller owns the buffer, fills it with spaces to the documented length
 *    (TOLVO_LEN_* below) and ends it with one zero byte, so the buffer holds length + 1
 *    bytes. The library writes a zero-terminated answer of at most that many characters.
 *  - Integers go in by value and come back through pointers.
 *  - A null pointer where an answer goes (a buffer or an integer) answers -2 and nothing is
 *    written; Tolvo_RetornoImpressora, Tolvo_VerificaEstadoImpressora and
 *    Tolvo_LeStatusGeraBinario then keep the last command's error and status as they were.
 *  - Threads and processes: the calls of one process are serialised (one lock): threads may
 *    share the library, and a call never runs beside another; the last error is the last
 *    call's, whichever thread made it. Of threads asking for the binary copy at once, one
 *    starts it and the others get 0 with error 77 (a copy is running). Several processes may
 *    open one memory at once: it is one printer, and each command sees the others' last
 *    commit.
 *  - File names come in Windows-1252, as every text, and are written under their UTF-8
 *    names ("relat\xf3rio.txt" is relatório.txt). On Linux "c:\x", "c:x" and "\x" all name
 *    x in the working folder and backslashes are separators; on Windows (Tolvo.dll) a path
 *    is what it says. A file is written in a hidden temporary file beside its name
 *    (".name.XXXXXX") and takes that name only when complete (a failure leaves the previous
 *    file as it was; a temporary left by a killed run goes at the next run to that name).
 *    Only a regular file, or a link to one, is ever replaced: a folder, device, pipe or
 *    socket at the name is refused (0, error 95). The memory and its -wal, -shm and -journal
 *    files, under any name or link, are refused (0, error 92); so are the Tolvo.ini in use,
 *    Tolvo.ini and Cheques.ini of the working folder and the Tolvo.ini beside the program
 *    (0, error 96).
 *  - Tolvo.ini: the one of the working folder (on Windows the one beside the calling program,
 *    when there is one there). Its [Emulador] Memoria names the memory (a relative name starts
 *    at the ini's own folder, whatever folder the program runs in; a name in it, as PathRFD's,
 *    may be written in Windows-1252 or in UTF-8); without it each user has one:
 *    ~/.local/share/tolvo/ecf.sqlite ($XDG_DATA_HOME/tolvo when set), on Windows
 *    %LOCALAPPDATA%\Tolvo\ecf.sqlite. Missing means the defaults; present but unreadable (a
 *    folder of that name, no right to read it, a symbolic link to nothing) answers -4 with
 *    error 93 and the file and reason, at the opening and at every later command, until it
 *    can be read. A UTF-8 byte-order mark is read past; a file saved as UTF-16 with its mark
 *    (Notepad's "Unicode", either byte order) is read as its text in Windows-1252, a
 *    character Windows-1252 lacks becoming "?".
 *  - The memory: only a missing file makes a new printer, laid out whole before it takes its
 *    name (programs opening a new memory at once, by any spelling of its name or a symbolic
 *    link to it, all open the same one: it is made where the links end), with a serial
 *    number of its own ("TV" and 16 digits) that names its files. Tolvo_AbrePortaSerial
 *    answers -5 for a memory it cannot use, with its own error (67 empty, damaged or not a
 *    database, 68 unknown layout, 69 read-only file or folder, 78 layout too old, 90 out of
 *    reach or name too long, 94 open in another program by another name - a hard link or a
 *    second mount: reach one memory by one name; on Windows a name in other letter case is
 *    the same name -, 63 any other fault) and a text naming the
 *    file and the reason. A memory of an older layout is brought up to date at the opening;
 *    a program that finds another doing so (a large memory takes seconds) waits for it, up
 *    to 5 minutes, then answers -5 with error 97 (being brought up to date). A memory deleted
 *    or replaced while the port is open refuses every command (0, error 91) until the port is
 *    opened again.
 *  - No C++ exception ever leaves a function: anything unexpected inside answers 0 with the
 *    memory's error (63) and its text.
 *  - Field faults, for testing a POS program (armed with "tolvo falha", kept in the memory, met
 *    by every program on it): "resposta-perdida" carries the command out whole (or refuses it
 *    as it would) and then answers 0 with error 3 ("Tempo esgotado: a impressora não
 *    respondeu (o comando pode ter sido executado)"); "sem-resposta" does nothing and answers
 *    the same; "queda-de-energia" cuts the power part way through the next command that
 *    prints (one that prints nothing passes, the fault waits): the command did not happen,
 *    nothing of it is in the books or on the detail tape (the open document stays open with
 *    what it had, the COO unchanged), the caller gets the same 0 and error 3, and only the
 *    paper (the panel's roll, "tolvo papel") shows the lines printed before the cut, with
 *    "*** QUEDA DE ENERGIA ***" after them; Tolvo_DownloadMFD and the fiscal files never
 *    see them. Sending the command again carries it out. Each strikes the next command, the
 *    next N, after N commands, only calls of a named function or at random from a seed.
 *    Tolvo_RetornoImpressora and Tolvo_VerificaEstadoImpressora never count and always
 *    answer: ask them, and the queries, what the printer did (the coupon-open bit,
 *    Tolvo_NumeroCupom, Tolvo_SubTotal,
 *    Tolvo_DataHoraUltimoDocumentoMFD). The mechanics, in Tolvo.ini's [Emulador] or set by
 *    tolvo: a roll of "Bobina" printed lines (paper low in its last tenth; the command whose
 *    lines reach its end is done whole and answers -27 with paper end, then every printing
 *    command answers 0 with error 60 until a new roll, an open document staying open), and a
 *    slow printer ("LinhasPorSegundo", "Latencia" in ms: the call returns after the latency
 *    plus its printed lines at that speed). With none set they cost a command nothing.
 *
 * Inputs the printer accepts
 *  - Amounts and quantities: digits with an optional decimal comma (or dot): "1,00",
 *    "0,05", "10", "1,500". Unit values carry 2 or 3 decimals (VendeItem's decimals
 *    argument); quantity type "I" whole, "F" fractional with up to 3 decimals.
 *  - Texts that are printed (descriptions, customer data, messages, free text, names, check and
 *    authentication texts) hold printable characters only: no control byte (below 32, 127, or
 *    one of the five bytes Windows-1252 leaves undefined). Free text (closing messages, linked
 *    receipt and report text, the check's message) may break lines with CR, LF or CR LF; every
 *    other text is one line. Anything else is refused with -2.
 *  - Values are held to the narrowest field of the fiscal files (RFD, Sintegra, SPED) that
 *    carries them, and never cut: a value beyond its field, typed or arising (a unit value, a
 *    quantity, an item's value, a discount or surcharge, a percentage, a rate, a payment, a
 *    non-fiscal entry, a total), answers 0 with error 29 ("Valor acima do permitido") and the
 *    field's name and limit; a malformed one (no number, zero, letters, more than 12 whole
 *    digits or more decimals than it takes) -2.
 *    An amount of a document, item or payment: up to 999.999.999,99. The day's venda bruta,
 *    and the day's non-fiscal operations: up to 9.999.999.999,99. The grand total: up to
 *    99.999.999.999.999,99. What a payment method takes in a day, and the day's change: up
 *    to 999.999.999.999,99.
 *  - Time only moves forward: a command that prints, with the clock before the last document
 *    or the open movement day, answers 0 with error 79 until the clock is set right.
 *  - Counters wrap to 1 after the largest number of their width: COO, CCF, GNF, GRG and CFD
 *    after 999999; CDC, CFC, NFC, CCDC and the report and non-fiscal counters after 9999.
 *  - Tax rate code: "01".."16" (a programmed rate), "FF", "II", "NN" (ICMS substitution,
 *    exempt, not levied) and "FS", "IS", "NS" (the same for ISSQN).
 *  - Names (payment methods, non-fiscal totalizers, management reports, departments) are
 *    programmed once each, with the day closed, and kept without blanks at their ends (spaces
 *    and the no-break space, 0xA0). Two names are one when they differ only in such blanks or
 *    in case, accented letters of Windows-1252 too ("CARTÃO " is "Cartão"); a name already in
 *    its table is refused with 0, error 47, naming the slot that holds it ("Nome já
 *    programado - Forma de pagamento 02"). A slot already named is refused the same way,
 *    saying so ("Nome já programado - Departamento 03 já tem nome"). A new memory has payment
 *    methods "Dinheiro" (01) and "Cartao" (02, linked receipts allowed), totalizers "Sangria"
 *    (01) and "Suprimento" (02), and report 01 named "Geral".
 *  - Payment method and non-fiscal totalizer: the programmed name, compared as above, or the
 *    index.
 *  - Dates "ddmmyy", "dd/mm/yy" or "dd/mm/yyyy"; times "hhmmss" or "hh:mm:ss".
 *  - Z reduction numbers as decimal text; detail flags "s"/"False" simplified,
 *    "c"/"True" complete.
 */
#ifndef TOLVO_H
#define TOLVO_H

#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define TOLVO_CALL __stdcall
#else
#define TOLVO_CALL
#endif

#if defined(_WIN32)
#define TOLVO_EXPORT __declspec(dllexport)
#else
#define TOLVO_EXPORT __attribute__((visibility("default")))
#endif

#define TOLVO_API TOLVO_EXPORT int32_t TOLVO_CALL

/* Documented out-buffer lengths (characters, not counting the terminating zero). */
enum {
    TOLVO_LEN_RETORNO_IMPRESSORA = 2048,
    TOLVO_LEN_EXECUTA_LEITURA = 4096,
    TOLVO_LEN_TOTAL_DIA_TROCO = 14,
    TOLVO_LEN_TOTALIZADORES_PARCIAIS = 889,
    TOLVO_LEN_CGC = 18,
    TOLVO_LEN_IE = 15,
    TOLVO_LEN_CLICHE = 186,
    TOLVO_LEN_DADOS_ULTIMA_REDUCAO = 1279,
    TOLVO_LEN_DATA = 10,
    TOLVO_LEN_HORA = 10,
    TOLVO_LEN_NUMERO_CAIXA = 4,
    TOLVO_LEN_NUMERO_CUPOM = 6,
    TOLVO_LEN_NUMERO_LOJA = 4,
    TOLVO_LEN_NUMERO_SERIE = 21, /* LeDadosECF prepares 20; write at most 20 */
    TOLVO_LEN_ALIQUOTAS = 79,
    TOLVO_LEN_SUBTOTAL = 14,
    TOLVO_LEN_FORMAS_PAGAMENTO = 3016,
    TOLVO_LEN_TOTALIZADORES_NAO_FISCAIS = 599,
    TOLVO_LEN_TRUNCAMENTO = 1,
    TOLVO_LEN_DATA_HORA_ULTIMO_DOC = 12,
    TOLVO_LEN_GRANDE_TOTAL = 18,
    TOLVO_LEN_ULTIMO_ITEM = 4,
    TOLVO_LEN_NOME_RELATORIO = 60,
    TOLVO_LEN_INSCRICAO_MUNICIPAL = 20,
    TOLVO_LEN_CNI = 6,
    TOLVO_LEN_FLAGS_FISCAIS = 3,
    TOLVO_LEN_MARCA = 15,
    TOLVO_LEN_MODELO = 20,
    TOLVO_LEN_TIPO = 7,
    TOLVO_LEN_VERSAO_FIRMWARE = 8,
    TOLVO_LEN_SUBSTITUICOES_PROPRIETARIO = 4,
    TOLVO_LEN_DATA_SB = 6,
    TOLVO_LEN_HORA_SB = 6,
    TOLVO_LEN_STATUS_BINARIO = 129
};

#ifdef __cplusplus
extern "C" {
#endif

/* Port, direct commands, error text, status, generic reading */
TOLVO_API Tolvo_AbrePortaSerial(void);
TOLVO_API Tolvo_FechaPortaSerial(void);
TOLVO_API Tolvo_CancelaCupom(void);
TOLVO_API Tolvo_SegundaViaNaoFiscalVinculadoMFD(void);
TOLVO_API Tolvo_AcionaGaveta(void);
TOLVO_API Tolvo_VerificaEstadoImpressora(int32_t *ack, int32_t *st1, int32_t *st2);
TOLVO_API Tolvo_RetornoImpressora(int32_t *errorCode, char *message /* 2048 */);
/* ExecutaLeitura knows one command: "LeData" with parameters NomeData="DataReducao[n]"; it
 * answers DataReducao[n]="dd/mm/yyyy", the movement date of Z number n (0, error 64, when there
 * is none). Any other command or parameter answers -2. */
TOLVO_API Tolvo_ExecutaLeitura(const char *command, const char *parameters, char *reply /* 4096 */);

/* Readings */
TOLVO_API Tolvo_LeituraX(void);
TOLVO_API Tolvo_LeituraXSerial(void);
/* ReducaoZ: date empty or as above, time empty or "hhmmss"/"hh:mm:ss" (00:00:00-23:59:59);
 * the Z is dated by the printer's clock, never before the day it closes.
 * Fiscal memory readings: dates as above, or Z numbers, the first not after the last. */
TOLVO_API Tolvo_ReducaoZ(const char *date, const char *time);
TOLVO_API Tolvo_LeituraMemoriaFiscalData(const char *initialDate, const char *finalDate, const char *detail);
TOLVO_API Tolvo_LeituraMemoriaFiscalSerialData(const char *initialDate, const char *finalDate,
                                               const char *detail);
TOLVO_API Tolvo_LeituraMemoriaFiscalReducao(const char *initialReduction, const char *finalReduction,
                                            const char *detail);
TOLVO_API Tolvo_LeituraMemoriaFiscalSerialReducao(const char *initialReduction, const char *finalReduction,
                                                  const char *detail);

/* Fiscal coupon
 *  - AbreCupom(MFD): CNPJ/CPF up to 30 characters with at most 14 digits, name up to 40,
 *    address up to 80 (all optional).
 *  - VendeItem: code up to 14 characters, description 1 to 200; quantity 0,001 to 9.999,999
 *    (whole with "I"); unit value 0,01 to 999.999,99 with 2 decimals, 0,001 to 99.999,999
 *    with 3; the item's value (quantity x unit, rounded or truncated as programmed) at least
 *    0,01 and up to 999.999.999,99, the coupon's too; discount "$" up to 999.999,99, "%" up
 *    to 99,99 (the discount below the item's value). An empty or zero discount ("0", "0000",
 *    "0,00") is no discount, whatever its type.
 *  - CancelaItemGenerico: item number; the cancelled item counts at its value after its own
 *    discount and surcharge, which stay in their totalizers.
 *  - AcrescimoDescontoItemMFD: kind "D"/"A", mode "$"/"%"; a discount "%" 0,01 to 99,99, a
 *    surcharge "%" 0,01 to 999,99; the discount or surcharge itself (its own field in the
 *    files) up to 999.999,99, the discount below the item's value, and the item after it up to
 *    999.999.999,99.
 *  - AcrescimoDescontoSubtotalMFD: the same kinds and "%" ranges; a "$" surcharge up to
 *    999.999.999,99, a discount below what is due.
 *  - EfetuaFormaPagamento: amount 0,01 to 999.999.999,99.
 *  - TerminaFechamentoCupom, FechaCupomResumido: message up to 492 characters (free text). */
TOLVO_API Tolvo_AbreCupom(const char *customer);
TOLVO_API Tolvo_AbreCupomMFD(const char *cnpjCpf, const char *name, const char *address);
TOLVO_API Tolvo_VendeItem(const char *code, const char *description, const char *taxRate,
                          const char *quantityType, const char *quantity, int32_t decimals,
                          const char *unitValue, const char *discountType, const char *discount);
TOLVO_API Tolvo_CancelaItemGenerico(const char *item);
TOLVO_API Tolvo_AcrescimoDescontoItemMFD(const char *item, const char *kind, const char *mode,
                                         const char *value);
TOLVO_API Tolvo_AcrescimoDescontoSubtotalMFD(const char *kind, const char *mode, const char *value);
TOLVO_API Tolvo_CancelaAcrescimoDescontoSubtotalMFD(const char *kind);
TOLVO_API Tolvo_EfetuaFormaPagamento(const char *method, const char *amount);
TOLVO_API Tolvo_TerminaFechamentoCupom(const char *message);
TOLVO_API Tolvo_FechaCupomResumido(const char *method, const char *message);

/* Non-fiscal and linked receipts
 *  - Customer data as AbreCupomMFD; entry amount 0,01 to 999.999.999,99 under a programmed
 *    totalizer (name or "01".."30"); receipt total up to 999.999.999,99.
 *  - A non-fiscal entry beyond 999.999.999,99 is 0/29 like every value.
 *  - AbreComprovanteNaoFiscalVinculado: method by name or index, amount empty (what the
 *    payment left) or up to it, COO empty (the last coupon) or up to 999999.
 *  - UsaComprovanteNaoFiscalVinculado: up to 618 characters (free text). */
TOLVO_API Tolvo_AbreRecebimentoNaoFiscalMFD(const char *cnpjCpf, const char *name, const char *address);
TOLVO_API Tolvo_EfetuaRecebimentoNaoFiscalMFD(const char *totalizer, const char *amount);
TOLVO_API Tolvo_CancelaItemNaoFiscalMFD(const char *item);
TOLVO_API Tolvo_AbreComprovanteNaoFiscalVinculado(const char *method, const char *amount, const char *coo);
TOLVO_API Tolvo_UsaComprovanteNaoFiscalVinculado(const char *text);
TOLVO_API Tolvo_EstornoNaoFiscalVinculadoMFD(const char *cnpjCpf, const char *name, const char *address);

/* Management reports: index "01".."20" of a named report; text up to 618 characters (free text). */
TOLVO_API Tolvo_AbreRelatorioGerencialMFD(const char *index);
TOLVO_API Tolvo_RelatorioGerencial(const char *text);
TOLVO_API Tolvo_FechaRelatorioGerencial(void);

/* Totals of the day */
TOLVO_API Tolvo_TotalDiaTroco(char *change /* 14 */);
TOLVO_API Tolvo_VerificaTotalizadoresParciaisMFD(char *totalizers /* 889 */);

/* Document printer
 *  - ImprimeChequeMFD: bank is a section of "Cheques.ini" in the working directory (a code of
 *    one or two digits also finds its three-digit form) whose keys lay out the check's face
 *    (see the sample file); value "1234,56", "1.234,56" or "1234.56" up to 999.999.999,99;
 *    payee up to 45, city up to 27, message up to 120 characters; date as above, empty for
 *    today; the two reserved texts are not looked at. The face goes on the paper.
 *    Refused with 0 when the file is missing (70), the bank unknown (71), its layout broken
 *    (72), the amount does not fit the layout (73: "Valor em algarismos" or "Valor por
 *    extenso" named in the text) or a text does not (74: "Favorecido", "Cidade", "Data por
 *    extenso" or "Mensagem" named in the text).
 *  - AutenticacaoMFD: lines to skip "00".."50" (empty: none); the text, one line, takes
 *    50 - lines characters, up to 618 with 50.
 *  - A layout whose fields overlap is broken (refused); the message's further lines must not
 *    cover another field. Payee and city are one line, the message may break lines.
 *  - AcionaGuilhotinaMFD: 0 full cut, 1 partial; not while a document is open. */
TOLVO_API Tolvo_AutenticacaoMFD(const char *lines, const char *text);
TOLVO_API Tolvo_AcionaGuilhotinaMFD(int32_t cutType);
TOLVO_API Tolvo_ImprimeChequeMFD(const char *bank, const char *value, const char *payee, const char *city,
                                 const char *date, const char *message, const char *reserved1,
                                 const char *reserved2);

/* RFD conversion (ATO COTEPE/ICMS 17/04) */
TOLVO_API RFD_ConvertedaMFD(const char *crz);
TOLVO_API RFD_ConvertedaMFDData(const char *initialDate, const char *finalDate);

/* Queries */
TOLVO_API Tolvo_CGC_IE(char *cnpj /* 18 */, char *ie /* 15 */);
TOLVO_API Tolvo_ClicheProprietario(char *cliche /* 186 */);
TOLVO_API Tolvo_DadosUltimaReducaoMFD(char *data /* 1279 */);
TOLVO_API Tolvo_DataHoraImpressora(char *date /* 10 */, char *time /* 10 */);
TOLVO_API Tolvo_NumeroCaixa(char *number /* 4 */);
TOLVO_API Tolvo_NumeroCupom(char *coo /* 6 */);
TOLVO_API Tolvo_NumeroLoja(char *number /* 4 */);
TOLVO_API Tolvo_NumeroSerie(char *serial /* 20 written, 21 prepared by some callers */);
TOLVO_API Tolvo_RetornoAliquotas(char *rates /* 79 */);
TOLVO_API Tolvo_SubTotal(char *subtotal /* 14 */);
TOLVO_API Tolvo_VerificaFormasPagamento(char *methods /* 3016 */);
TOLVO_API Tolvo_VerificaTotalizadoresNaoFiscais(char *totalizers /* 599 */);
TOLVO_API Tolvo_VerificaTruncamento(char *flag /* 1 */);
TOLVO_API Tolvo_DataHoraUltimoDocumentoMFD(char *dateTime /* 12 */);
TOLVO_API Tolvo_GrandeTotal(char *grandTotal /* 18 */);
TOLVO_API Tolvo_UltimoItemVendido(char *item /* 4 */);
/* index "01".."20" (or "1".."20"), as the reports are numbered on paper, opened and named */
TOLVO_API Tolvo_LeNomeRelatorioGerencial(const char *index, char *name /* 60 */);
TOLVO_API Tolvo_InscricaoMunicipalMFD(char *im /* 20 */);
TOLVO_API Tolvo_LeCodigoNacionalIdentificacaoECF(char *cni /* 6 */);
TOLVO_API Tolvo_StatusEstendidoMFD(int32_t *status);
TOLVO_API Tolvo_LeIndicadores(int32_t *indicators);
TOLVO_API Tolvo_FlagsFiscaisStr(char *flags /* 3 */);
TOLVO_API Tolvo_MarcaModeloTipoImpressoraMFD(char *brand /* 15 */, char *model /* 20 */, char *type /* 7 */);
TOLVO_API Tolvo_VersaoFirmware(char *version /* 8 */);
TOLVO_API Tolvo_NumeroSubstituicoesProprietario(char *count /* 4 */);
TOLVO_API Tolvo_DataHoraSoftwareBasico(char *date /* 6 */, char *time /* 6 */);

/* Programming (with the day closed)
 *  - ProgramaAliquota: 0,01 to 99,99 (or four digits, "1800"); kind 0 ICMS, 1 ISSQN.
 *  - ProgramaFormaPagamentoMFD: name 1 to 16 characters, NomeiaTotalizadorNaoSujeitoIcms: index
 *    1..30 and 1 to 19 characters (neither only digits, they are also called by number),
 *    NomeiaRelatorioGerencialMFD: "01".."20" and 1 to 30, NomeiaDepartamento: 1..20 and 1 to 10;
 *    names without commas.
 *  - Names are programmed once and compared as the opening comment says.
 *  - ProgramaHorarioVerao: leaving daylight saving time (the clock an hour back) only an hour
 *    after the last line printed, whatever printed it (a document, a cut, an authentication).
 *  - ProgramaArredondamento, ProgramaTruncamento: only in technical intervention
 *    (IntervencaoTecnica=1 in the [Emulador] section of Tolvo.ini, or the panel's switch),
 *    else 0 with error 44; not while a document is open. */
TOLVO_API Tolvo_ProgramaAliquota(const char *rate, int32_t kind /* 0 ICMS, 1 ISSQN */);
TOLVO_API Tolvo_ProgramaFormaPagamentoMFD(const char *name, const char *allowsLinked /* "1" or "0" */);
TOLVO_API Tolvo_ProgramaHorarioVerao(void);
TOLVO_API Tolvo_NomeiaTotalizadorNaoSujeitoIcms(int32_t index, const char *name);
TOLVO_API Tolvo_NomeiaRelatorioGerencialMFD(const char *index, const char *name);
TOLVO_API Tolvo_NomeiaDepartamento(int32_t index, const char *name);
TOLVO_API Tolvo_ProgramaArredondamento(void);
TOLVO_API Tolvo_ProgramaTruncamento(void);

/* Detail tape (MFD) */
TOLVO_API Tolvo_DownloadMFD(const char *file, const char *kind, const char *initial, const char *final,
                            const char *owner);
TOLVO_API Tolvo_FormatoDadosMFD(const char *sourceFile, const char *targetFile, const char *format,
                                const char *kind, const char *initial, const char *final, const char *owner);

/* Fiscal files: each day's documents are found by the Z reduction that closed the day (the COO
 * wraps). A number too wide for its field is never cut: the file is not written (error 80).
 *  - RelatorioSintegraMFD: month 1..12, year 2000..3000, mask a sum of 4 (60D), 8 (60I), 16
 *    (60R), or 0 for none of them (the file then holds 10, 11, 60M, 60A and 90); the
 *    informant's data as registers 10 and 11 hold it: company 35, street 34, complement 22,
 *    district 15, city 30, contact 28 characters; number 5, postal
 *    code 8, phone 12, fax 10 digits and nothing else (no hyphen, blank or bracket). Longer, or
 *    not digits where digits are asked, is refused (-2, the field named), never cut or changed.
 *    60D and 60R hold one record per item and tax situation (a rate programmed in two slots is
 *    one situation), summed.
 *  - GeraRegistrosSpedMFD: a DownloadMFD file of this printer, dates as above, profile A, B
 *    or C, CFOP empty or 5xxx, observation code up to 6 printable characters without "|",
 *    PIS and COFINS rates 0 to 100 with up to 4 decimals (empty is 0). It answers 1 written;
 *    -1 for a malformed parameter (error 4), the one field and its rule in the text; -6
 *    (TOLVO_PERFIL_INCORRETO, error 76) for a profile other than A, B or C; 0 with error 82
 *    for a source that cannot be read, 81 for one that is no tape download, 75 for another
 *    printer's download, or a writing error of the target (65, 92). */
/* Tolvo_GeraRegistrosSpedMFD's answer to a profile it does not know; no other result means this. */
enum { TOLVO_PERFIL_INCORRETO = -6 };
/* Register 10 names the printer's owner by its CNPJ, IE, municipality and state, which must
   agree with one another: `city` is not written. `company` and register 11 come from the
   arguments. */
TOLVO_API Tolvo_RelatorioSintegraMFD(int32_t mask, const char *file, const char *month, const char *year,
                                     const char *company, const char *street, const char *number,
                                     const char *complement, const char *district, const char *city,
                                     const char *postalCode, const char *phone, const char *fax,
                                     const char *contact);
TOLVO_API Tolvo_GeraRegistrosSpedMFD(const char *mfdFile, const char *targetFile, const char *initialDate,
                                     const char *finalDate, const char *profile, const char *cfop,
                                     const char *observationCode, const char *pisRate,
                                     const char *cofinsRate);
TOLVO_API Tolvo_LeMemoriasBinario(const char *file, const char *serial, int32_t flag);
TOLVO_API Tolvo_LeStatusGeraBinario(int32_t *status, int32_t *finished, int32_t *total, int32_t *current,
                                    char *text /* 129 */);
TOLVO_API Tolvo_GeraArquivoATO17Binario(const char *source, const char *target, const char *start,
                                        const char *end, char type, const char *user, const char *origin);

#ifdef __cplusplus
}
#endif

#endif

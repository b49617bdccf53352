// Drives every entry point of the printer with arbitrary texts and checks the books after
// every input. An input is a run of commands separated by 0xFF bytes; in each, the first
// byte picks the command and the rest splits at zero bytes into its arguments. Out-buffers
// are heap blocks of exactly the documented size, so the address sanitizer catches any
// write past them.
//
// The memory carries over from input to input, so short inputs reach deep states (open
// documents, days, a filling fiscal memory); it starts afresh every kInputsPerMemory
// inputs. Set TOLVO_FUZZ_FRESH=1 to start every input on a fresh memory, which replays a
// finding from its input alone.
//
// After every command no memory fault may appear (the printer refuses a command whose
// books do not balance as one), and the memory and its journals must still be the files the
// printer opened: file names handed to the printer include every name of the memory, which
// it must refuse. After every input the memory, read as another program reads it, must
// load, pass every check of its values and balance: partial totalizers >= 0 and venda
// bruta = partials + discounts + cancellations.
//
// Nothing is ever written outside the target's scratch folder: other file names are kept
// inside it, and the target runs from a copy of itself there, since the serial capture lands
// beside the executable. The scratch folder is made under TOLVO_FUZZ_ROOT when it is set.
#include "base/DrivePath.h"
#include "emulator/ecf/Validate.h"
#include "emulator/include/tolvo.h"
#include "emulator/memory/OpenMemories.h"
#include "emulator/memory/Store.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kInputsPerMemory = 500;

namespace fs = std::filesystem;

const char *const kMemory = "fuzz.sqlite";
const char *const kJournals[] = {"", "-wal", "-shm"};
const char *const kSelf = "tolvo_fuzz";

std::string scratch;
std::unique_ptr<memory::Store> watcher;
std::array<std::optional<memory::FileId>, 3> memoryFiles; // the memory and its journals, as opened
int64_t clockShift = 0;
bool freshEachInput = false;
int inputs = 0;

void removeScratch() {
    watcher.reset();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}

struct Out {
    explicit Out(size_t len) : bytes(len + 1, ' ') { bytes[len] = 0; }
    char *data() { return bytes.data(); }
    std::vector<char> bytes;
};

void settings() {
    std::ofstream("Tolvo.ini") << "[Emulador]\nMemoria=fuzz.sqlite\nSincronizar=0\nAjusteRelogio="
                               << clockShift << "\n";
}

[[noreturn]] void fail(const std::string &what) {
    std::fprintf(stderr, "books check failed: %s\n", what.c_str());
    std::abort();
}

// Every file the inputs left behind goes with the memory (the logs of libFuzzer's jobs stay).
void clearScratch() {
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(".", ec)) {
        const std::string name = e.path().filename().string();
        if (name != kSelf && name != "Tolvo.ini" &&
            !(name.rfind("fuzz-", 0) == 0 && e.path().extension() == ".log"))
            fs::remove_all(e.path(), ec);
    }
}

void freshPrinter() {
    Tolvo_FechaPortaSerial();
    watcher.reset();
    clearScratch();
    clockShift = 0;
    settings();
    if (Tolvo_AbrePortaSerial() != 1)
        fail("the port did not open on a fresh memory");
    memory::Refusal refusal;
    std::string why;
    watcher = memory::Store::open(kMemory, ecf::factoryState(), memory::Sync::Off, refusal, why);
    if (!watcher)
        fail("the watcher could not open the memory: " + why);
    // Other names of the memory, for the output names below.
    std::error_code ec;
    fs::create_directory("sub", ec);
    fs::create_symlink(kMemory, "mem-link", ec);
    fs::create_hard_link(kMemory, "mem-hard", ec);
    fs::create_symlink(std::string(kMemory) + "-wal", "wal-link", ec);
    for (size_t i = 0; i < memoryFiles.size(); ++i)
        memoryFiles[i] = memory::fileId(std::string(kMemory) + kJournals[i]);
}

// A file name for an output: one of the memory's names now and then (each must be refused),
// else the fuzzer's text, flattened into the scratch folder when it would lead out of it.
std::string target(const std::string &raw) {
    static const char *const memoryNames[] = {"fuzz.sqlite",
                                              "fuzz.sqlite-wal",
                                              "fuzz.sqlite-shm",
                                              "fuzz.sqlite-journal",
                                              "mem-link",
                                              "mem-hard",
                                              "wal-link",
                                              "c:\\fuzz.sqlite",
                                              "C:fuzz.sqlite-wal",
                                              "\\fuzz.sqlite-shm",
                                              "\\\\fuzz.sqlite",
                                              "sub\\..\\fuzz.sqlite",
                                              "./fuzz.sqlite-journal"};
    if (!raw.empty() && uint8_t(raw[0]) >= 0xF0)
        return memoryNames[size_t(uint8_t(raw[0]) - 0xF0) % std::size(memoryNames)];
    std::error_code ec;
    const fs::path where = fs::weakly_canonical(fs::absolute(base::drivePath(raw), ec), ec);
    const std::string w = where.string();
    if (raw.empty() || (!ec && w.rfind(scratch + "/", 0) == 0))
        return raw;
    std::string flat = raw;
    for (char &c : flat)
        if (c == '/' || c == '\\' || c == ':')
            c = '_';
    return flat == "." || flat == ".." ? "_" : flat;
}

// The memory and its journals are still the files the printer opened.
void checkMemoryFiles(int op) {
    for (size_t i = 0; i < memoryFiles.size(); ++i)
        if (memory::fileId(std::string(kMemory) + kJournals[i]) != memoryFiles[i])
            fail("the memory's file " + std::string(kMemory) + kJournals[i] + " changed after command " +
                 std::to_string(op));
    if (!watcher->stillAtPath())
        fail("the memory moved after command " + std::to_string(op));
}

void checkNoFault(int op) {
    int32_t code = 0;
    Out text(TOLVO_LEN_RETORNO_IMPRESSORA);
    Tolvo_RetornoImpressora(&code, text.data());
    if (code == 63 || code == 91)
        fail("memory fault (" + std::to_string(code) + ") after command " + std::to_string(op));
}

void checkBooks(int op) {
    if (!watcher->changed())
        return;
    ecf::State s;
    std::vector<ecf::Item> items;
    std::string why;
    if (!watcher->snapshot(s, items, why))
        fail("memory unreadable after command " + std::to_string(op) + ": " + why);
    if (!ecf::booksBalance(s, why))
        fail("books after command " + std::to_string(op) + ": " + why);
}

// Every query, with buffers of their exact sizes.
void queryAll(const char *a0) {
    int32_t x = 0, y = 0, z = 0, w = 0;
    Tolvo_VerificaEstadoImpressora(&x, &y, &z);
    Tolvo_StatusEstendidoMFD(&x);
    Tolvo_LeIndicadores(&x);
    const struct {
        int32_t (*fn)(char *);
        size_t len;
    } one[] = {{Tolvo_TotalDiaTroco, TOLVO_LEN_TOTAL_DIA_TROCO},
               {Tolvo_VerificaTotalizadoresParciaisMFD, TOLVO_LEN_TOTALIZADORES_PARCIAIS},
               {Tolvo_ClicheProprietario, TOLVO_LEN_CLICHE},
               {Tolvo_DadosUltimaReducaoMFD, TOLVO_LEN_DADOS_ULTIMA_REDUCAO},
               {Tolvo_NumeroCaixa, TOLVO_LEN_NUMERO_CAIXA},
               {Tolvo_NumeroCupom, TOLVO_LEN_NUMERO_CUPOM},
               {Tolvo_NumeroLoja, TOLVO_LEN_NUMERO_LOJA},
               {Tolvo_NumeroSerie, 20},
               {Tolvo_RetornoAliquotas, TOLVO_LEN_ALIQUOTAS},
               {Tolvo_SubTotal, TOLVO_LEN_SUBTOTAL},
               {Tolvo_VerificaFormasPagamento, TOLVO_LEN_FORMAS_PAGAMENTO},
               {Tolvo_VerificaTotalizadoresNaoFiscais, TOLVO_LEN_TOTALIZADORES_NAO_FISCAIS},
               {Tolvo_VerificaTruncamento, TOLVO_LEN_TRUNCAMENTO},
               {Tolvo_DataHoraUltimoDocumentoMFD, TOLVO_LEN_DATA_HORA_ULTIMO_DOC},
               {Tolvo_GrandeTotal, TOLVO_LEN_GRANDE_TOTAL},
               {Tolvo_UltimoItemVendido, TOLVO_LEN_ULTIMO_ITEM},
               {Tolvo_InscricaoMunicipalMFD, TOLVO_LEN_INSCRICAO_MUNICIPAL},
               {Tolvo_LeCodigoNacionalIdentificacaoECF, TOLVO_LEN_CNI},
               {Tolvo_FlagsFiscaisStr, TOLVO_LEN_FLAGS_FISCAIS},
               {Tolvo_VersaoFirmware, TOLVO_LEN_VERSAO_FIRMWARE},
               {Tolvo_NumeroSubstituicoesProprietario, TOLVO_LEN_SUBSTITUICOES_PROPRIETARIO}};
    for (const auto &q : one) {
        Out b(q.len);
        q.fn(b.data());
    }
    Out a(TOLVO_LEN_CGC), b(TOLVO_LEN_IE), c(TOLVO_LEN_MARCA), d(TOLVO_LEN_MODELO), e(TOLVO_LEN_TIPO);
    Tolvo_CGC_IE(a.data(), b.data());
    Tolvo_MarcaModeloTipoImpressoraMFD(c.data(), d.data(), e.data());
    Out f(TOLVO_LEN_DATA), g(TOLVO_LEN_HORA), h(TOLVO_LEN_DATA_SB), i(TOLVO_LEN_HORA_SB);
    Tolvo_DataHoraImpressora(f.data(), g.data());
    Tolvo_DataHoraSoftwareBasico(h.data(), i.data());
    Out name(TOLVO_LEN_NOME_RELATORIO);
    Tolvo_LeNomeRelatorioGerencial(a0, name.data());
    Out status(TOLVO_LEN_STATUS_BINARIO);
    Tolvo_LeStatusGeraBinario(&x, &y, &z, &w, status.data());
}

void run(uint8_t op, const std::vector<std::string> &a) {
    auto p = [&](size_t i) { return a[i].empty() ? nullptr : a[i].c_str(); };
    std::array<std::string, 9> names; // the arguments that name files, kept inside the scratch folder
    auto f = [&](size_t i) {
        names[i] = target(a[i]);
        return names[i].empty() ? nullptr : names[i].c_str();
    };
    const int32_t n = int32_t(op >> 6) + (a[8].empty() ? 0 : int32_t(uint8_t(a[8][0])) - 64);
    switch (op % 48) {
    case 0:
        Tolvo_AbreCupomMFD(p(0), p(1), p(2));
        break;
    case 1:
        Tolvo_AbreCupom(p(0));
        break;
    case 2:
        Tolvo_VendeItem(p(0), p(1), p(2), p(3), p(4), n, p(5), p(6), p(7));
        break;
    case 3:
        Tolvo_CancelaItemGenerico(p(0));
        break;
    case 4:
        Tolvo_AcrescimoDescontoItemMFD(p(0), p(1), p(2), p(3));
        break;
    case 5:
        Tolvo_AcrescimoDescontoSubtotalMFD(p(0), p(1), p(2));
        break;
    case 6:
        Tolvo_CancelaAcrescimoDescontoSubtotalMFD(p(0));
        break;
    case 7:
        Tolvo_EfetuaFormaPagamento(p(0), p(1));
        break;
    case 8:
        Tolvo_TerminaFechamentoCupom(p(0));
        break;
    case 9:
        Tolvo_FechaCupomResumido(p(0), p(1));
        break;
    case 10:
        Tolvo_CancelaCupom();
        break;
    case 11:
        Tolvo_AbreRecebimentoNaoFiscalMFD(p(0), p(1), p(2));
        break;
    case 12:
        Tolvo_EfetuaRecebimentoNaoFiscalMFD(p(0), p(1));
        break;
    case 13:
        Tolvo_CancelaItemNaoFiscalMFD(p(0));
        break;
    case 14:
        Tolvo_AbreComprovanteNaoFiscalVinculado(p(0), p(1), p(2));
        break;
    case 15:
        Tolvo_UsaComprovanteNaoFiscalVinculado(p(0));
        break;
    case 16:
        Tolvo_SegundaViaNaoFiscalVinculadoMFD();
        break;
    case 17:
        Tolvo_EstornoNaoFiscalVinculadoMFD(p(0), p(1), p(2));
        break;
    case 18:
        Tolvo_AbreRelatorioGerencialMFD(p(0));
        break;
    case 19:
        Tolvo_RelatorioGerencial(p(0));
        break;
    case 20:
        Tolvo_FechaRelatorioGerencial();
        break;
    case 21:
        Tolvo_LeituraX();
        break;
    case 22:
        Tolvo_LeituraXSerial();
        break;
    case 23:
        Tolvo_ReducaoZ(p(0), p(1));
        break;
    case 24:
        Tolvo_LeituraMemoriaFiscalData(p(0), p(1), p(2));
        break;
    case 25:
        Tolvo_LeituraMemoriaFiscalReducao(p(0), p(1), p(2));
        break;
    case 26:
        Tolvo_LeituraMemoriaFiscalSerialData(p(0), p(1), p(2));
        break;
    case 27:
        Tolvo_LeituraMemoriaFiscalSerialReducao(p(0), p(1), p(2));
        break;
    case 28:
        Tolvo_ProgramaAliquota(p(0), n);
        break;
    case 29:
        Tolvo_ProgramaFormaPagamentoMFD(p(0), p(1));
        break;
    case 30:
        Tolvo_NomeiaTotalizadorNaoSujeitoIcms(n, p(0));
        break;
    case 31:
        Tolvo_NomeiaRelatorioGerencialMFD(p(0), p(1));
        break;
    case 32:
        Tolvo_NomeiaDepartamento(n, p(0));
        break;
    case 33:
        Tolvo_ProgramaHorarioVerao();
        break;
    case 34:
        n % 2 ? Tolvo_ProgramaTruncamento() : Tolvo_ProgramaArredondamento();
        break;
    case 35:
        Tolvo_AutenticacaoMFD(p(0), p(1));
        break;
    case 36:
        Tolvo_ImprimeChequeMFD(p(0), p(1), p(2), p(3), p(4), p(5), p(6), p(7));
        break;
    case 37:
        n % 2 ? Tolvo_AcionaGaveta() : Tolvo_AcionaGuilhotinaMFD(n);
        break;
    case 38: {
        Out reply(TOLVO_LEN_EXECUTA_LEITURA);
        Tolvo_ExecutaLeitura(p(0), p(1), reply.data());
        break;
    }
    case 39:
        Tolvo_DownloadMFD(a[5].empty() ? "fuzz-mfd.txt" : f(5), p(0), p(1), p(2), p(3));
        break;
    case 40:
        Tolvo_FormatoDadosMFD("fuzz-mfd.txt", a[5].empty() ? "fuzz-text.txt" : f(5), p(0), p(1), p(2), p(3),
                              p(4));
        break;
    case 41: // the clock moves on: hours, or whole days
        clockShift += n % 2 ? 3600 * int64_t(n & 31) : 86400 * int64_t(1 + (n & 3));
        settings();
        break;
    case 42: { // the panel flips a switch in the memory
        static const char *const names[] = {"PoucoPapel", "FimPapel", "TampaAberta", "Desligada",
                                            "IntervencaoTecnica"};
        watcher->setSwitch(names[unsigned(n) % 5], (n & 8) != 0);
        break;
    }
    case 43: // a restart, as after a power cut
        Tolvo_FechaPortaSerial();
        Tolvo_AbrePortaSerial();
        break;
    case 44:
        queryAll(p(0));
        break;
    case 45:
        RFD_ConvertedaMFD(p(0));
        RFD_ConvertedaMFDData(p(0), p(1));
        break;
    case 46:
        Tolvo_RelatorioSintegraMFD(n, f(0), p(1), p(2), p(3), p(4), p(5), p(6), p(7), p(0), p(1), p(2), p(3),
                                   p(4));
        Tolvo_GeraRegistrosSpedMFD(f(0), f(1), p(2), p(3), p(4), p(5), p(6), p(7), p(0));
        break;
    case 47:
        Tolvo_LeMemoriasBinario(f(0), p(1), n);
        Tolvo_GeraArquivoATO17Binario(f(0), f(1), p(2), p(3), a[4].empty() ? 'C' : a[4][0], p(5), p(6));
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv) {
    // Started from the copy in its scratch folder: work there. Otherwise make the folder (in
    // memory when there is /dev/shm: the memory's file work costs less there), copy this
    // program into it and start the copy in its place.
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (const char *mine = std::getenv("TOLVO_FUZZ_SCRATCH"); mine && !ec && self.parent_path() == mine) {
        scratch = fs::canonical(mine, ec).string(); // as the names it is compared with
        unsetenv("TOLVO_FUZZ_SCRATCH"); // libFuzzer's jobs each make their own
        if (chdir(mine) != 0)
            std::abort();
        std::atexit(removeScratch);
        const char *fresh = std::getenv("TOLVO_FUZZ_FRESH");
        freshEachInput = fresh && *fresh == '1';
        return 0;
    }
    const char *root = std::getenv("TOLVO_FUZZ_ROOT");
    std::string folder = (root && *root                  ? std::string(root)
                          : fs::is_directory("/dev/shm") ? "/dev/shm"
                                                         : "/tmp") +
                         "/tolvo-fuzz-XXXXXX";
    if (ec || !mkdtemp(folder.data()))
        std::abort();
    const std::string copy = folder + "/" + kSelf;
    if (!fs::copy_file(self, copy, ec) || ::chmod(copy.c_str(), 0700) != 0)
        std::abort();
    setenv("TOLVO_FUZZ_SCRATCH", folder.c_str(), 1);
    execv(copy.c_str(), *argv);
    std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (freshEachInput || inputs++ % kInputsPerMemory == 0)
        freshPrinter();
    size_t at = 0;
    uint8_t last = 0;
    for (int commands = 0; at < size && commands < 64; ++commands) {
        const uint8_t op = data[at++];
        std::vector<std::string> a(9);
        size_t k = 0;
        for (; at < size && data[at] != 0xFF; ++at) {
            if (data[at] == 0)
                k = k + 1 < a.size() ? k + 1 : k;
            else
                a[k] += char(data[at]);
        }
        ++at; // the separator
        run(op, a);
        checkNoFault(op % 48);
        checkMemoryFiles(op % 48);
        last = op;
    }
    checkBooks(last % 48);
    return 0;
}

// Feeds arbitrary texts to the entry points that take texts. The first byte picks the
// function, the rest splits at zero bytes into its arguments. Out-buffers are heap blocks
// of exactly the documented size, so the address sanitizer catches any write past them.
#include "emulator/include/tolvo.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string scratch;

void removeScratch() {
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}

struct Out {
    explicit Out(size_t len) : bytes(len + 1, ' ') { bytes[len] = 0; }
    char *data() { return bytes.data(); }
    std::vector<char> bytes;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    char tmpl[] = "/tmp/tolvo-fuzz-XXXXXX";
    if (!mkdtemp(tmpl) || chdir(tmpl) != 0)
        std::abort();
    scratch = tmpl;
    std::atexit(removeScratch);
    std::ofstream("Tolvo.ini") << "[Emulador]\nMemoria=fuzz.sqlite\n";
    if (Tolvo_AbrePortaSerial() != 1)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    std::vector<std::string> a(9);
    size_t k = 0;
    for (size_t i = 1; i < size && k < a.size(); ++i) {
        if (data[i] == 0)
            ++k;
        else
            a[k] += char(data[i]);
    }
    auto p = [&](size_t i) { return a[i].empty() ? nullptr : a[i].c_str(); };
    const int32_t n = int32_t(data[0] >> 5);
    switch (data[0] % 26) {
    case 0:
        Tolvo_AbreCupomMFD(p(0), p(1), p(2));
        break;
    case 1:
        Tolvo_VendeItem(p(0), p(1), p(2), p(3), p(4), n, p(5), p(6), p(7));
        break;
    case 2:
        Tolvo_CancelaItemGenerico(p(0));
        break;
    case 3:
        Tolvo_AcrescimoDescontoItemMFD(p(0), p(1), p(2), p(3));
        break;
    case 4:
        Tolvo_AcrescimoDescontoSubtotalMFD(p(0), p(1), p(2));
        break;
    case 5:
        Tolvo_CancelaAcrescimoDescontoSubtotalMFD(p(0));
        break;
    case 6:
        Tolvo_EfetuaFormaPagamento(p(0), p(1));
        break;
    case 7:
        Tolvo_TerminaFechamentoCupom(p(0));
        break;
    case 8:
        Tolvo_FechaCupomResumido(p(0), p(1));
        break;
    case 9:
        Tolvo_AbreRecebimentoNaoFiscalMFD(p(0), p(1), p(2));
        break;
    case 10:
        Tolvo_EfetuaRecebimentoNaoFiscalMFD(p(0), p(1));
        break;
    case 11:
        Tolvo_AbreComprovanteNaoFiscalVinculado(p(0), p(1), p(2));
        break;
    case 12:
        Tolvo_UsaComprovanteNaoFiscalVinculado(p(0));
        break;
    case 13:
        Tolvo_AbreRelatorioGerencialMFD(p(0));
        break;
    case 14:
        Tolvo_RelatorioGerencial(p(0));
        break;
    case 15:
        Tolvo_ReducaoZ(p(0), p(1));
        break;
    case 16:
        Tolvo_LeituraMemoriaFiscalSerialReducao(p(0), p(1), p(2));
        break;
    case 17:
        Tolvo_ProgramaAliquota(p(0), n);
        break;
    case 18:
        Tolvo_ProgramaFormaPagamentoMFD(p(0), p(1));
        break;
    case 19:
        Tolvo_NomeiaRelatorioGerencialMFD(p(0), p(1));
        break;
    case 20:
        Tolvo_AutenticacaoMFD(p(0), p(1));
        break;
    case 21:
        Tolvo_ImprimeChequeMFD(p(0), p(1), p(2), p(3), p(4), p(5), p(6), p(7));
        break;
    case 22: {
        Out reply(TOLVO_LEN_EXECUTA_LEITURA);
        Tolvo_ExecutaLeitura(p(0), p(1), reply.data());
        break;
    }
    case 23: {
        Out name(TOLVO_LEN_NOME_RELATORIO);
        Tolvo_LeNomeRelatorioGerencial(p(0), name.data());
        break;
    }
    case 24:
        Tolvo_DownloadMFD("fuzz-mfd.txt", p(0), p(1), p(2), p(3));
        break;
    case 25:
        Tolvo_FormatoDadosMFD("fuzz-mfd.txt", "fuzz-text.txt", p(0), p(1), p(2), p(3), p(4));
        break;
    }
    Out big(TOLVO_LEN_DADOS_ULTIMA_REDUCAO);
    Tolvo_DadosUltimaReducaoMFD(big.data());
    Out totals(TOLVO_LEN_TOTALIZADORES_PARCIAIS);
    Tolvo_VerificaTotalizadoresParciaisMFD(totals.data());
    return 0;
}

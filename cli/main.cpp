// tolvo [--ini ARQUIVO | --memoria ARQUIVO] COMANDO ...
#include "base/IniProfile.h"
#include "cli/Cli.h"
#include "cli/Terminal.h"

#include <exception>
#include <filesystem>
#include <map>
#include <ostream>

namespace {

// Printed on standard output for --ajuda, --help or -h, which are answered before any command is
// looked at.
const char *const kUsage =
    "uso: tolvo [--ini ARQUIVO | --memoria ARQUIVO] COMANDO ...\n"
    "\n"
    "  estado [--json]                      identificação, dia, documento, contadores, status e chaves\n"
    "  chave [--json] [NOME [liga|desliga]] lista as chaves do painel ou liga/desliga uma\n"
    "  papel [--seguir] [--linhas N]        o papel impresso (--seguir: acompanha até Ctrl+C)\n"
    "  fita (--coo A-B | --data DD/MM/AAAA[-DD/MM/AAAA]) [--saida ARQUIVO]\n"
    "                                       a fita-detalhe de uma faixa, como o download a dá\n"
    "  verificar [--json]                   audita a memória inteira, sem gravar nada\n"
    "  nova [--sim]                         uma impressora nova; a memória antiga fica guardada\n"
    "  falha [--json] [arma TIPO [--vezes N] [--depois N] [--funcao NOME] [--acaso P [--semente S]]\n"
    "        | desarma | bobina LINHAS | troca-bobina | velocidade LINHAS_POR_SEGUNDO [--latencia MS]]\n"
    "                                       falhas de campo: lista, arma, desarma todas; bobina e "
    "velocidade\n"
    "\n"
    "A memória é a do Tolvo.ini da pasta atual (chave Memoria de [Emulador]) ou a padrão do usuário.\n"
    "Saída: 0 feito, 1 recusado ou achado na verificação, 2 uso errado.\n";

// The memory an ini names; a relative name counts from the ini's own folder.
std::string memoryOf(const std::string &ini) {
    // Only an unreadable ini stops here; in any other state its text goes to memoryPathIn.
    const base::IniFile f = base::iniLoad(ini);
    if (f.state == base::IniFile::Unreadable)
        throw cli::Failure{cli::kRefused, "não foi possível ler " + ini + ": " + f.error};
    return memory::memoryPathIn(f.text, ini);
}

// Reads global options up to the first word that is not one, resolves the ini and memory paths,
// then hands the remaining arguments to the command's function; errors are thrown as Failure, not
// returned.
int run(const std::vector<std::string> &argv, std::ostream &out, std::ostream &err) {
    const size_t argc = argv.size();
    cli::Context c;
    c.out = &out;
    c.err = &err;
    std::string ini, mem;
    size_t i = 1;
    for (; i < argc; ++i) {
        const std::string &a = argv[i];
        // The i + 1 < argc test keeps a trailing --ini or --memoria from reading past the end;
        // that case falls to the next branch and is refused.
        if ((a == "--ini" || a == "--memoria") && i + 1 < argc) {
            (a == "--ini" ? ini : mem) = argv[++i];
            // An explicit empty value is refused like a missing one.
            if (argv[i].empty())
                throw cli::Failure{cli::kUsage, a + " sem arquivo"};
        } else if (a == "--ini" || a == "--memoria") {
            throw cli::Failure{cli::kUsage, a + " sem arquivo"};
        } else if (a == "--json") {
            c.json = true;
        } else if (a == "--ajuda" || a == "--help" || a == "-h") {
            out << kUsage;
            return cli::kOk;
        } else {
            // The first word that is no global option is the command; anything after it, even
            // --json, belongs to the command.
            break;
        }
    }
    // --memoria names the memory directly and bypasses any ini, so the two together are refused.
    if (!ini.empty() && !mem.empty())
        throw cli::Failure{cli::kUsage, "use --ini ou --memoria, não os dois"};
    if (i >= argc)
        throw cli::Failure{cli::kUsage,
                           "falta o comando (estado, chave, papel, fita, verificar, nova ou falha)"};
    const std::string command = argv[i];
    // For "tolvo --json chave FimPapel liga", i stops at "chave", and args are FimPapel and liga.
    std::vector<std::string> args(argv.begin() + std::ptrdiff_t(i) + 1, argv.end());
    // A global --json is refused here, before any file is touched, for commands that only print
    // text.
    if (c.json && command != "estado" && command != "chave" && command != "verificar" && command != "falha")
        throw cli::Failure{cli::kUsage, "--json só vale para estado, chave, verificar e falha"};

    std::error_code ec;
    if (!ini.empty()) {
        // Made absolute and lexically normalized, so a/../Tolvo.ini becomes Tolvo.ini in the
        // current folder; an error leaves an empty path, which the existence test below then
        // refuses.
        c.ini = platform::utf8(std::filesystem::absolute(platform::fsPath(ini), ec).lexically_normal());
        if (!std::filesystem::exists(c.ini, ec))
            throw cli::Failure{cli::kUsage, "arquivo não encontrado: " + c.ini};
    } else {
        // Without --ini, memory::iniHere picks the ini; memoryOf reads the memory's name from it
        // unless --memoria gave one.
        c.ini = memory::iniHere();
    }
    c.memory = mem.empty()
                   ? memoryOf(c.ini)
                   : platform::utf8(std::filesystem::absolute(platform::fsPath(mem), ec).lexically_normal());

    using Command = int (*)(const cli::Context &, const std::vector<std::string> &);
    // Built once; a command must match its name exactly, in lowercase.
    static const std::map<std::string, Command> commands = {
        {"estado", cli::estado},       {"chave", cli::chave}, {"papel", cli::papel}, {"fita", cli::fita},
        {"verificar", cli::verificar}, {"nova", cli::nova},   {"falha", cli::falha}};
    const auto it = commands.find(command);
    if (it == commands.end())
        throw cli::Failure{cli::kUsage, "comando desconhecido: " + command +
                                            " (estado, chave, papel, fita, verificar, nova ou falha)"};
    return it->second(c, args);
}

} // namespace

int main(int argc, char **argv) {
    cli::TerminalBuf outBuf(platform::Stream::Out), errBuf(platform::Stream::Err);
    std::ostream out(&outBuf), err(&errBuf);
    err.setf(std::ios::unitbuf); // a message shows when it is written, as std::cerr's do
    try {
        return run(platform::programArguments(argc, argv), out, err);
    } catch (const cli::Failure &f) {
        // Flushing out first puts whatever the command already printed ahead of the error message.
        out.flush();
        err << "tolvo: " << f.message << '\n';
        if (f.exit == cli::kUsage)
            err << "use \"tolvo --ajuda\" para ver os comandos\n";
        return f.exit;
    } catch (const std::exception &e) {
        out.flush();
        err << "tolvo: erro inesperado: " << e.what() << '\n';
        return cli::kRefused;
    }
}

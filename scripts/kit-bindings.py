#!/usr/bin/env python3
"""The Windows kit's units for Delphi/Free Pascal (Tolvo.pas) and C# (Tolvo.cs), made from
tolvo.h, the one list of the library's functions: every function with its parameters as the
header has them, and the buffer lengths as constants.

    scripts/kit-bindings.py            rewrites packaging/windows/kit/Tolvo.pas and Tolvo.cs
    scripts/kit-bindings.py --check    exits 1 when either differs from what the header gives
"""
import pathlib
import re
import sys

repo = pathlib.Path(__file__).resolve().parent.parent
header = (repo / "emulator/include/tolvo.h").read_text(encoding="utf-8")
kit = repo / "packaging/windows/kit"


def declarations():
    # Comments inside a parameter list carry the buffer's length ("char *x /* 14 */").
    found = []
    for m in re.finditer(r"TOLVO_API\s+(\w+)\s*\(([^;]*?)\);", header, re.S):
        name, params = m.group(1), m.group(2)
        params = re.sub(r"\s+", " ", params).strip()
        out = []
        if params != "void":
            for p in split(params):
                comment = re.search(r"/\*(.*?)\*/", p)
                p = re.sub(r"/\*.*?\*/", "", p).strip()
                pm = re.match(r"(const char \*|char \*|int32_t \*|int32_t |char )\s*(\w+)$", p)
                if not pm:
                    sys.exit(f"kit-bindings: {name}: parameter not understood: {p}")
                out.append((pm.group(1).strip(), pm.group(2), comment.group(1).strip() if comment else ""))
        found.append((name, out))
    if len(found) != 82:
        sys.exit(f"kit-bindings: tolvo.h declares {len(found)} functions, not 82")
    return found


def split(params):
    parts, depth, cur = [], 0, ""
    for i, c in enumerate(params):
        if params.startswith("/*", i):
            depth += 1
        if params.startswith("*/", i - 1) and depth:
            depth -= 1
        if c == "," and depth == 0:
            parts.append(cur)
            cur = ""
        else:
            cur += c
    parts.append(cur)
    return parts


def lengths():
    block = re.search(r"enum \{(.*?)\};", header, re.S).group(1)
    return re.findall(r"(TOLVO_LEN_\w+)\s*=\s*(\d+)", block)


# The buffer constant each output parameter is sized by, by function and parameter.
def length_of(name, param, comment):
    table = {
        ("Tolvo_RetornoImpressora", "message"): "TOLVO_LEN_RETORNO_IMPRESSORA",
        ("Tolvo_ExecutaLeitura", "reply"): "TOLVO_LEN_EXECUTA_LEITURA",
        ("Tolvo_TotalDiaTroco", "change"): "TOLVO_LEN_TOTAL_DIA_TROCO",
        ("Tolvo_VerificaTotalizadoresParciaisMFD", "totalizers"): "TOLVO_LEN_TOTALIZADORES_PARCIAIS",
        ("Tolvo_CGC_IE", "cnpj"): "TOLVO_LEN_CGC",
        ("Tolvo_CGC_IE", "ie"): "TOLVO_LEN_IE",
        ("Tolvo_ClicheProprietario", "cliche"): "TOLVO_LEN_CLICHE",
        ("Tolvo_DadosUltimaReducaoMFD", "data"): "TOLVO_LEN_DADOS_ULTIMA_REDUCAO",
        ("Tolvo_DataHoraImpressora", "date"): "TOLVO_LEN_DATA",
        ("Tolvo_DataHoraImpressora", "time"): "TOLVO_LEN_HORA",
        ("Tolvo_NumeroCaixa", "number"): "TOLVO_LEN_NUMERO_CAIXA",
        ("Tolvo_NumeroCupom", "coo"): "TOLVO_LEN_NUMERO_CUPOM",
        ("Tolvo_NumeroLoja", "number"): "TOLVO_LEN_NUMERO_LOJA",
        ("Tolvo_NumeroSerie", "serial"): "TOLVO_LEN_NUMERO_SERIE",
        ("Tolvo_RetornoAliquotas", "rates"): "TOLVO_LEN_ALIQUOTAS",
        ("Tolvo_SubTotal", "subtotal"): "TOLVO_LEN_SUBTOTAL",
        ("Tolvo_VerificaFormasPagamento", "methods"): "TOLVO_LEN_FORMAS_PAGAMENTO",
        ("Tolvo_VerificaTotalizadoresNaoFiscais", "totalizers"): "TOLVO_LEN_TOTALIZADORES_NAO_FISCAIS",
        ("Tolvo_VerificaTruncamento", "flag"): "TOLVO_LEN_TRUNCAMENTO",
        ("Tolvo_DataHoraUltimoDocumentoMFD", "dateTime"): "TOLVO_LEN_DATA_HORA_ULTIMO_DOC",
        ("Tolvo_GrandeTotal", "grandTotal"): "TOLVO_LEN_GRANDE_TOTAL",
        ("Tolvo_UltimoItemVendido", "item"): "TOLVO_LEN_ULTIMO_ITEM",
        ("Tolvo_LeNomeRelatorioGerencial", "name"): "TOLVO_LEN_NOME_RELATORIO",
        ("Tolvo_InscricaoMunicipalMFD", "im"): "TOLVO_LEN_INSCRICAO_MUNICIPAL",
        ("Tolvo_LeCodigoNacionalIdentificacaoECF", "cni"): "TOLVO_LEN_CNI",
        ("Tolvo_FlagsFiscaisStr", "flags"): "TOLVO_LEN_FLAGS_FISCAIS",
        ("Tolvo_MarcaModeloTipoImpressoraMFD", "brand"): "TOLVO_LEN_MARCA",
        ("Tolvo_MarcaModeloTipoImpressoraMFD", "model"): "TOLVO_LEN_MODELO",
        ("Tolvo_MarcaModeloTipoImpressoraMFD", "type"): "TOLVO_LEN_TIPO",
        ("Tolvo_VersaoFirmware", "version"): "TOLVO_LEN_VERSAO_FIRMWARE",
        ("Tolvo_NumeroSubstituicoesProprietario", "count"): "TOLVO_LEN_SUBSTITUICOES_PROPRIETARIO",
        ("Tolvo_DataHoraSoftwareBasico", "date"): "TOLVO_LEN_DATA_SB",
        ("Tolvo_DataHoraSoftwareBasico", "time"): "TOLVO_LEN_HORA_SB",
        ("Tolvo_LeStatusGeraBinario", "text"): "TOLVO_LEN_STATUS_BINARIO",
    }
    if (name, param) not in table:
        sys.exit(f"kit-bindings: {name}: no length for the buffer {param} ({comment})")
    return table[(name, param)]


PAS_HEAD = """\
{ Tolvo.pas - a impressora fiscal virtual Tolvo (Tolvo.dll) para Delphi e Free Pascal.

  As 82 funções de tolvo.h, na mesma ordem e com os mesmos parâmetros, com stdcall (o que
  Tolvo.dll de 32 bits usa; em 64 bits o Windows tem uma convenção só). Leia tolvo.h e o
  LEIAME.txt: o que cada função aceita e responde está lá.

  - Textos de entrada e de saída são PAnsiChar em Windows-1252. No Delphi 2009 ou mais novo,
    passe PAnsiChar(AnsiString(texto)); AnsiString converte para o código de página do Windows
    (1252 num Windows em português).
  - Saídas de texto: o programa prepara o buffer com o tamanho da constante TOLVO_LEN_* da
    função, cheio de espaços e com um zero no fim (TolvoBuffer faz isso), e passa PAnsiChar(buf).
  - Saídas inteiras são parâmetros var.
  - Resultado: 1 certo; 0 recusado (Tolvo_RetornoImpressora diz o código e o texto); -2
    parâmetro inválido; -4 Tolvo.ini ilegível ou porta desconhecida; -5 a porta não abre; -27
    feito, com aviso no status.

  Gerado de tolvo.h por scripts/kit-bindings.py: não edite à mão. }
unit Tolvo;

{$IFDEF FPC}
  {$MODE DELPHI}
{$ENDIF}

interface

const
{$IFDEF MSWINDOWS}
  TolvoDLL = 'Tolvo.dll';
{$ELSE}
  { O mesmo código no Linux, com a libtolvo.so do DemoZel (para testes). }
  TolvoDLL = 'tolvo';
{$ENDIF}

  { Tamanho de cada buffer de saída (caracteres, sem contar o zero do fim). }
"""

PAS_TAIL = """
{ Um buffer de saída: Len espaços (o zero do fim o Delphi põe). }
function TolvoBuffer(Len: Integer): AnsiString;
{ O texto de um buffer depois da chamada, até o zero, sem os espaços do fim. }
function TolvoTexto(const Buf: AnsiString): AnsiString;

implementation

function TolvoBuffer(Len: Integer): AnsiString;
begin
  Result := StringOfChar(AnsiChar(' '), Len);
end;

function TolvoTexto(const Buf: AnsiString): AnsiString;
var
  N: Integer;
begin
  N := 0;
  while (N < Length(Buf)) and (Buf[N + 1] <> #0) do
    Inc(N);
  while (N > 0) and (Buf[N] = ' ') do
    Dec(N);
  Result := Copy(Buf, 1, N);
end;

end.
"""


# Words Pascal keeps for itself, and C#: a parameter of that name takes a "_" after it.
PAS_RESERVED = {"and", "array", "as", "asm", "begin", "case", "class", "const", "constructor", "destructor",
                "div", "do", "downto", "else", "end", "except", "exports", "file", "finalization", "finally",
                "for", "function", "goto", "if", "implementation", "in", "inherited", "initialization",
                "inline", "interface", "is", "label", "library", "mod", "nil", "not", "object", "of",
                "operator", "or", "out", "packed", "procedure", "program", "property", "raise", "record",
                "repeat", "resourcestring", "set", "shl", "shr", "string", "then", "threadvar", "to", "try",
                "type", "unit", "until", "uses", "var", "while", "with", "xor"}
CS_RESERVED = {"abstract", "as", "base", "bool", "break", "byte", "case", "catch", "char", "checked", "class",
               "const", "continue", "decimal", "default", "delegate", "do", "double", "else", "enum", "event",
               "explicit", "extern", "false", "finally", "fixed", "float", "for", "foreach", "goto", "if",
               "implicit", "in", "int", "interface", "internal", "is", "lock", "long", "namespace", "new",
               "null", "object", "operator", "out", "override", "params", "private", "protected", "public",
               "readonly", "ref", "return", "sbyte", "sealed", "short", "sizeof", "stackalloc", "static",
               "string", "struct", "switch", "this", "throw", "true", "try", "typeof", "uint", "ulong",
               "unchecked", "unsafe", "ushort", "using", "virtual", "void", "volatile", "while"}


def wrapped(head, params, tail, indent):
    one = head + "(" + "; ".join(params) + ")" + tail if params else head + tail
    if len(one) <= 110 or not params:
        return one
    lines, cur = [], head + "("
    for i, p in enumerate(params):
        piece = p + (";" if i < len(params) - 1 else ")" + tail)
        if len(cur) + 1 + len(piece) > 110 and cur.strip():
            lines.append(cur.rstrip())
            cur = indent
        cur += piece + " "
    lines.append(cur.rstrip())
    return "\n".join(lines)


def pascal(decls):
    out = PAS_HEAD
    lens = lengths()
    for n, v in lens:
        out += f"  {n} = {v};\n"
    out += "  TOLVO_PERFIL_INCORRETO = -6;\n\n"
    for name, params in decls:
        ps = []
        for kind, pname, comment in params:
            comment_name = pname
            pname = pname + "_" if pname.lower() in PAS_RESERVED else pname
            if kind in ("const char *",):
                ps.append(f"{pname}: PAnsiChar")
            elif kind == "char *":
                ps.append(f"{pname}: PAnsiChar {{ {length_of(name, comment_name, comment)} }}")
            elif kind == "int32_t *":
                ps.append(f"var {pname}: Integer")
            elif kind == "int32_t":
                ps.append(f"{pname}: Integer")
            elif kind == "char":
                ps.append(f"{pname}: AnsiChar")
        out += wrapped(f"function {name}", ps, f": Integer; stdcall; external TolvoDLL name '{name}';",
                       "  ") + "\n"
    return out + PAS_TAIL


CS_HEAD = """\
// Tolvo.cs - a impressora fiscal virtual Tolvo (Tolvo.dll) para C#.
//
// As 82 funções de tolvo.h, na mesma ordem e com os mesmos parâmetros, por DllImport com
// stdcall (o que Tolvo.dll de 32 bits usa; em 64 bits o Windows tem uma convenção só). Leia
// tolvo.h e o LEIAME.txt: o que cada função aceita e responde está lá.
//
// - Todo texto vai e volta em Windows-1252, qualquer que seja o código de página do Windows:
//   os textos de entrada passam como byte[] (Tolvo.Texto faz a conversão) e as saídas de
//   texto como byte[] do tamanho da constante LEN_* da função mais o zero (Tolvo.Buffer faz o
//   buffer, Tolvo.Ler lê a resposta). Os métodos sem o sublinhado do fim fazem isso sozinhos:
//   recebem string e devolvem out string.
// - No .NET Framework e no Mono, Encoding.GetEncoding(1252) existe sempre. No .NET Core e no
//   .NET 5 ou mais novo, inclua o pacote System.Text.Encoding.CodePages e chame uma vez, no
//   começo do programa:
//       Encoding.RegisterProvider(CodePagesEncodingProvider.Instance);
// - Resultado: 1 certo; 0 recusado (RetornoImpressora diz o código e o texto); -2 parâmetro
//   inválido; -4 Tolvo.ini ilegível ou porta desconhecida; -5 a porta não abre; -27 feito, com
//   aviso no status.
//
// Gerado de tolvo.h por scripts/kit-bindings.py: não edite à mão.
using System;
using System.Runtime.InteropServices;
using System.Text;

public static class Tolvo
{
    const string Dll = "Tolvo.dll";

    // Tamanho de cada buffer de saída (caracteres, sem contar o zero do fim).
"""

CS_TAIL = """
    static Encoding codigo;
    // Windows-1252 (veja acima como tê-lo no .NET Core).
    public static Encoding Codigo
    {
        get
        {
            if (codigo == null)
                codigo = Encoding.GetEncoding(1252);
            return codigo;
        }
    }

    // Um texto de entrada em Windows-1252, com o zero do fim; null continua null (texto vazio).
    public static byte[] Texto(string s)
    {
        if (s == null)
            return null;
        byte[] b = new byte[Codigo.GetByteCount(s) + 1];
        Codigo.GetBytes(s, 0, s.Length, b, 0);
        return b;
    }

    // Um buffer de saída: len espaços e o zero do fim.
    public static byte[] Buffer(int len)
    {
        byte[] b = new byte[len + 1];
        for (int i = 0; i < len; i++)
            b[i] = (byte)' ';
        return b;
    }

    // A resposta num buffer, até o zero, sem os espaços do fim.
    public static string Ler(byte[] b)
    {
        int n = Array.IndexOf(b, (byte)0);
        if (n < 0)
            n = b.Length;
        while (n > 0 && b[n - 1] == (byte)' ')
            n--;
        return Codigo.GetString(b, 0, n);
    }
}
"""

CS_CONST = {}


def cs_name(name):
    return name[len("Tolvo_"):] if name.startswith("Tolvo_") else name


def csharp(decls):
    out = CS_HEAD
    for n, v in lengths():
        out += f"    public const int {n[len('TOLVO_'):]} = {v};\n"
    out += "    public const int PERFIL_INCORRETO = -6;\n"
    for name, params in decls:
        short = cs_name(name)
        raw, wrap, call, pre, post = [], [], [], [], []
        for kind, pname, comment in params:
            p = pname + "_" if pname in CS_RESERVED else pname
            if kind == "const char *":
                raw.append(f"byte[] {p}")
                wrap.append(f"string {p}")
                call.append(f"Texto({p})")
            elif kind == "char *":
                length = length_of(name, pname, comment)[len("TOLVO_"):]
                raw.append(f"byte[] {p}")
                wrap.append(f"out string {p}")
                pre.append(f"byte[] {pname}Buffer = Buffer({length});")
                call.append(f"{pname}Buffer")
                post.append(f"{p} = Ler({pname}Buffer);")
            elif kind == "int32_t *":
                raw.append(f"out int {p}")
                wrap.append(f"out int {p}")
                call.append(f"out {p}")
            elif kind == "int32_t":
                raw.append(f"int {p}")
                wrap.append(f"int {p}")
                call.append(p)
            elif kind == "char":
                raw.append(f"byte {p}")
                wrap.append(f"char {p}")
                call.append(f"Codigo.GetBytes(new[] {{ {p} }})[0]")
        out += "\n"
        out += (f"    [DllImport(Dll, EntryPoint = \"{name}\", CallingConvention = CallingConvention.StdCall, "
                f"ExactSpelling = true)]\n")
        out += f"    public static extern int {short}_({', '.join(raw)});\n"
        out += f"    public static int {short}({', '.join(wrap)})\n    {{\n"
        for line in pre:
            out += f"        {line}\n"
        if post:
            out += f"        int r = {short}_({', '.join(call)});\n"
            for line in post:
                out += f"        {line}\n"
            out += "        return r;\n"
        else:
            out += f"        return {short}_({', '.join(call)});\n"
        out += "    }\n"
    return out + CS_TAIL


def main():
    decls = declarations()
    files = {kit / "Tolvo.pas": pascal(decls), kit / "Tolvo.cs": csharp(decls)}
    check = sys.argv[1:] == ["--check"]
    stale = []
    for path, text in files.items():
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(str(path.relative_to(repo)))
        else:
            path.write_text(text, encoding="utf-8")
    if stale:
        print("kit-bindings: out of date with tolvo.h (run scripts/kit-bindings.py): " + ", ".join(stale),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

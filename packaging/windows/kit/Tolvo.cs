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
    public const int LEN_RETORNO_IMPRESSORA = 2048;
    public const int LEN_EXECUTA_LEITURA = 4096;
    public const int LEN_TOTAL_DIA_TROCO = 14;
    public const int LEN_TOTALIZADORES_PARCIAIS = 889;
    public const int LEN_CGC = 18;
    public const int LEN_IE = 15;
    public const int LEN_CLICHE = 186;
    public const int LEN_DADOS_ULTIMA_REDUCAO = 1279;
    public const int LEN_DATA = 10;
    public const int LEN_HORA = 10;
    public const int LEN_NUMERO_CAIXA = 4;
    public const int LEN_NUMERO_CUPOM = 6;
    public const int LEN_NUMERO_LOJA = 4;
    public const int LEN_NUMERO_SERIE = 21;
    public const int LEN_ALIQUOTAS = 79;
    public const int LEN_SUBTOTAL = 14;
    public const int LEN_FORMAS_PAGAMENTO = 3016;
    public const int LEN_TOTALIZADORES_NAO_FISCAIS = 599;
    public const int LEN_TRUNCAMENTO = 1;
    public const int LEN_DATA_HORA_ULTIMO_DOC = 12;
    public const int LEN_GRANDE_TOTAL = 18;
    public const int LEN_ULTIMO_ITEM = 4;
    public const int LEN_NOME_RELATORIO = 60;
    public const int LEN_INSCRICAO_MUNICIPAL = 20;
    public const int LEN_CNI = 6;
    public const int LEN_FLAGS_FISCAIS = 3;
    public const int LEN_MARCA = 15;
    public const int LEN_MODELO = 20;
    public const int LEN_TIPO = 7;
    public const int LEN_VERSAO_FIRMWARE = 8;
    public const int LEN_SUBSTITUICOES_PROPRIETARIO = 4;
    public const int LEN_DATA_SB = 6;
    public const int LEN_HORA_SB = 6;
    public const int LEN_STATUS_BINARIO = 129;
    public const int PERFIL_INCORRETO = -6;

    [DllImport(Dll, EntryPoint = "Tolvo_AbrePortaSerial", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int AbrePortaSerial_();
    public static int AbrePortaSerial()
    {
        return AbrePortaSerial_();
    }

    [DllImport(Dll, EntryPoint = "Tolvo_FechaPortaSerial", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int FechaPortaSerial_();
    public static int FechaPortaSerial()
    {
        return FechaPortaSerial_();
    }

    [DllImport(Dll, EntryPoint = "Tolvo_CancelaCupom", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int CancelaCupom_();
    public static int CancelaCupom()
    {
        return CancelaCupom_();
    }

    [DllImport(Dll, EntryPoint = "Tolvo_SegundaViaNaoFiscalVinculadoMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int SegundaViaNaoFiscalVinculadoMFD_();
    public static int SegundaViaNaoFiscalVinculadoMFD()
    {
        return SegundaViaNaoFiscalVinculadoMFD_();
    }

    [DllImport(Dll, EntryPoint = "Tolvo_AcionaGaveta", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int AcionaGaveta_();
    public static int AcionaGaveta()
    {
        return AcionaGaveta_();
    }

    [DllImport(Dll, EntryPoint = "Tolvo_VerificaEstadoImpressora", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int VerificaEstadoImpressora_(out int ack, out int st1, out int st2);
    public static int VerificaEstadoImpressora(out int ack, out int st1, out int st2)
    {
        return VerificaEstadoImpressora_(out ack, out st1, out st2);
    }

    [DllImport(Dll, EntryPoint = "Tolvo_RetornoImpressora", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int RetornoImpressora_(out int errorCode, byte[] message);
    public static int RetornoImpressora(out int errorCode, out string message)
    {
        byte[] messageBuffer = Buffer(LEN_RETORNO_IMPRESSORA);
        int r = RetornoImpressora_(out errorCode, messageBuffer);
        message = Ler(messageBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_ExecutaLeitura", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int ExecutaLeitura_(byte[] command, byte[] parameters, byte[] reply);
    public static int ExecutaLeitura(string command, string parameters, out string reply)
    {
        byte[] replyBuffer = Buffer(LEN_EXECUTA_LEITURA);
        int r = ExecutaLeitura_(Texto(command), Texto(parameters), replyBuffer);
        reply = Ler(replyBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_LeituraX", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int LeituraX_();
    public static int LeituraX()
    {
        return LeituraX_();
    }

    [DllImport(Dll, EntryPoint = "Tolvo_LeituraXSerial", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int LeituraXSerial_();
    public static int LeituraXSerial()
    {
        return LeituraXSerial_();
    }

    [DllImport(Dll, EntryPoint = "Tolvo_ReducaoZ", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int ReducaoZ_(byte[] date, byte[] time);
    public static int ReducaoZ(string date, string time)
    {
        return ReducaoZ_(Texto(date), Texto(time));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_LeituraMemoriaFiscalData", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int LeituraMemoriaFiscalData_(byte[] initialDate, byte[] finalDate, byte[] detail);
    public static int LeituraMemoriaFiscalData(string initialDate, string finalDate, string detail)
    {
        return LeituraMemoriaFiscalData_(Texto(initialDate), Texto(finalDate), Texto(detail));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_LeituraMemoriaFiscalSerialData", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int LeituraMemoriaFiscalSerialData_(byte[] initialDate, byte[] finalDate, byte[] detail);
    public static int LeituraMemoriaFiscalSerialData(string initialDate, string finalDate, string detail)
    {
        return LeituraMemoriaFiscalSerialData_(Texto(initialDate), Texto(finalDate), Texto(detail));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_LeituraMemoriaFiscalReducao", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int LeituraMemoriaFiscalReducao_(byte[] initialReduction, byte[] finalReduction, byte[] detail);
    public static int LeituraMemoriaFiscalReducao(string initialReduction, string finalReduction, string detail)
    {
        return LeituraMemoriaFiscalReducao_(Texto(initialReduction), Texto(finalReduction), Texto(detail));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_LeituraMemoriaFiscalSerialReducao", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int LeituraMemoriaFiscalSerialReducao_(byte[] initialReduction, byte[] finalReduction, byte[] detail);
    public static int LeituraMemoriaFiscalSerialReducao(string initialReduction, string finalReduction, string detail)
    {
        return LeituraMemoriaFiscalSerialReducao_(Texto(initialReduction), Texto(finalReduction), Texto(detail));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_AbreCupom", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int AbreCupom_(byte[] customer);
    public static int AbreCupom(string customer)
    {
        return AbreCupom_(Texto(customer));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_AbreCupomMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int AbreCupomMFD_(byte[] cnpjCpf, byte[] name, byte[] address);
    public static int AbreCupomMFD(string cnpjCpf, string name, string address)
    {
        return AbreCupomMFD_(Texto(cnpjCpf), Texto(name), Texto(address));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_VendeItem", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int VendeItem_(byte[] code, byte[] description, byte[] taxRate, byte[] quantityType, byte[] quantity, int decimals, byte[] unitValue, byte[] discountType, byte[] discount);
    public static int VendeItem(string code, string description, string taxRate, string quantityType, string quantity, int decimals, string unitValue, string discountType, string discount)
    {
        return VendeItem_(Texto(code), Texto(description), Texto(taxRate), Texto(quantityType), Texto(quantity), decimals, Texto(unitValue), Texto(discountType), Texto(discount));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_CancelaItemGenerico", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int CancelaItemGenerico_(byte[] item);
    public static int CancelaItemGenerico(string item)
    {
        return CancelaItemGenerico_(Texto(item));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_AcrescimoDescontoItemMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int AcrescimoDescontoItemMFD_(byte[] item, byte[] kind, byte[] mode, byte[] value);
    public static int AcrescimoDescontoItemMFD(string item, string kind, string mode, string value)
    {
        return AcrescimoDescontoItemMFD_(Texto(item), Texto(kind), Texto(mode), Texto(value));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_AcrescimoDescontoSubtotalMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int AcrescimoDescontoSubtotalMFD_(byte[] kind, byte[] mode, byte[] value);
    public static int AcrescimoDescontoSubtotalMFD(string kind, string mode, string value)
    {
        return AcrescimoDescontoSubtotalMFD_(Texto(kind), Texto(mode), Texto(value));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_CancelaAcrescimoDescontoSubtotalMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int CancelaAcrescimoDescontoSubtotalMFD_(byte[] kind);
    public static int CancelaAcrescimoDescontoSubtotalMFD(string kind)
    {
        return CancelaAcrescimoDescontoSubtotalMFD_(Texto(kind));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_EfetuaFormaPagamento", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int EfetuaFormaPagamento_(byte[] method, byte[] amount);
    public static int EfetuaFormaPagamento(string method, string amount)
    {
        return EfetuaFormaPagamento_(Texto(method), Texto(amount));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_TerminaFechamentoCupom", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int TerminaFechamentoCupom_(byte[] message);
    public static int TerminaFechamentoCupom(string message)
    {
        return TerminaFechamentoCupom_(Texto(message));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_FechaCupomResumido", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int FechaCupomResumido_(byte[] method, byte[] message);
    public static int FechaCupomResumido(string method, string message)
    {
        return FechaCupomResumido_(Texto(method), Texto(message));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_AbreRecebimentoNaoFiscalMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int AbreRecebimentoNaoFiscalMFD_(byte[] cnpjCpf, byte[] name, byte[] address);
    public static int AbreRecebimentoNaoFiscalMFD(string cnpjCpf, string name, string address)
    {
        return AbreRecebimentoNaoFiscalMFD_(Texto(cnpjCpf), Texto(name), Texto(address));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_EfetuaRecebimentoNaoFiscalMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int EfetuaRecebimentoNaoFiscalMFD_(byte[] totalizer, byte[] amount);
    public static int EfetuaRecebimentoNaoFiscalMFD(string totalizer, string amount)
    {
        return EfetuaRecebimentoNaoFiscalMFD_(Texto(totalizer), Texto(amount));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_CancelaItemNaoFiscalMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int CancelaItemNaoFiscalMFD_(byte[] item);
    public static int CancelaItemNaoFiscalMFD(string item)
    {
        return CancelaItemNaoFiscalMFD_(Texto(item));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_AbreComprovanteNaoFiscalVinculado", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int AbreComprovanteNaoFiscalVinculado_(byte[] method, byte[] amount, byte[] coo);
    public static int AbreComprovanteNaoFiscalVinculado(string method, string amount, string coo)
    {
        return AbreComprovanteNaoFiscalVinculado_(Texto(method), Texto(amount), Texto(coo));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_UsaComprovanteNaoFiscalVinculado", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int UsaComprovanteNaoFiscalVinculado_(byte[] text);
    public static int UsaComprovanteNaoFiscalVinculado(string text)
    {
        return UsaComprovanteNaoFiscalVinculado_(Texto(text));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_EstornoNaoFiscalVinculadoMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int EstornoNaoFiscalVinculadoMFD_(byte[] cnpjCpf, byte[] name, byte[] address);
    public static int EstornoNaoFiscalVinculadoMFD(string cnpjCpf, string name, string address)
    {
        return EstornoNaoFiscalVinculadoMFD_(Texto(cnpjCpf), Texto(name), Texto(address));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_AbreRelatorioGerencialMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int AbreRelatorioGerencialMFD_(byte[] index);
    public static int AbreRelatorioGerencialMFD(string index)
    {
        return AbreRelatorioGerencialMFD_(Texto(index));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_RelatorioGerencial", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int RelatorioGerencial_(byte[] text);
    public static int RelatorioGerencial(string text)
    {
        return RelatorioGerencial_(Texto(text));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_FechaRelatorioGerencial", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int FechaRelatorioGerencial_();
    public static int FechaRelatorioGerencial()
    {
        return FechaRelatorioGerencial_();
    }

    [DllImport(Dll, EntryPoint = "Tolvo_TotalDiaTroco", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int TotalDiaTroco_(byte[] change);
    public static int TotalDiaTroco(out string change)
    {
        byte[] changeBuffer = Buffer(LEN_TOTAL_DIA_TROCO);
        int r = TotalDiaTroco_(changeBuffer);
        change = Ler(changeBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_VerificaTotalizadoresParciaisMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int VerificaTotalizadoresParciaisMFD_(byte[] totalizers);
    public static int VerificaTotalizadoresParciaisMFD(out string totalizers)
    {
        byte[] totalizersBuffer = Buffer(LEN_TOTALIZADORES_PARCIAIS);
        int r = VerificaTotalizadoresParciaisMFD_(totalizersBuffer);
        totalizers = Ler(totalizersBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_AutenticacaoMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int AutenticacaoMFD_(byte[] lines, byte[] text);
    public static int AutenticacaoMFD(string lines, string text)
    {
        return AutenticacaoMFD_(Texto(lines), Texto(text));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_AcionaGuilhotinaMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int AcionaGuilhotinaMFD_(int cutType);
    public static int AcionaGuilhotinaMFD(int cutType)
    {
        return AcionaGuilhotinaMFD_(cutType);
    }

    [DllImport(Dll, EntryPoint = "Tolvo_ImprimeChequeMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int ImprimeChequeMFD_(byte[] bank, byte[] value, byte[] payee, byte[] city, byte[] date, byte[] message, byte[] reserved1, byte[] reserved2);
    public static int ImprimeChequeMFD(string bank, string value, string payee, string city, string date, string message, string reserved1, string reserved2)
    {
        return ImprimeChequeMFD_(Texto(bank), Texto(value), Texto(payee), Texto(city), Texto(date), Texto(message), Texto(reserved1), Texto(reserved2));
    }

    [DllImport(Dll, EntryPoint = "RFD_ConvertedaMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int RFD_ConvertedaMFD_(byte[] crz);
    public static int RFD_ConvertedaMFD(string crz)
    {
        return RFD_ConvertedaMFD_(Texto(crz));
    }

    [DllImport(Dll, EntryPoint = "RFD_ConvertedaMFDData", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int RFD_ConvertedaMFDData_(byte[] initialDate, byte[] finalDate);
    public static int RFD_ConvertedaMFDData(string initialDate, string finalDate)
    {
        return RFD_ConvertedaMFDData_(Texto(initialDate), Texto(finalDate));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_CGC_IE", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int CGC_IE_(byte[] cnpj, byte[] ie);
    public static int CGC_IE(out string cnpj, out string ie)
    {
        byte[] cnpjBuffer = Buffer(LEN_CGC);
        byte[] ieBuffer = Buffer(LEN_IE);
        int r = CGC_IE_(cnpjBuffer, ieBuffer);
        cnpj = Ler(cnpjBuffer);
        ie = Ler(ieBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_ClicheProprietario", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int ClicheProprietario_(byte[] cliche);
    public static int ClicheProprietario(out string cliche)
    {
        byte[] clicheBuffer = Buffer(LEN_CLICHE);
        int r = ClicheProprietario_(clicheBuffer);
        cliche = Ler(clicheBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_DadosUltimaReducaoMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int DadosUltimaReducaoMFD_(byte[] data);
    public static int DadosUltimaReducaoMFD(out string data)
    {
        byte[] dataBuffer = Buffer(LEN_DADOS_ULTIMA_REDUCAO);
        int r = DadosUltimaReducaoMFD_(dataBuffer);
        data = Ler(dataBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_DataHoraImpressora", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int DataHoraImpressora_(byte[] date, byte[] time);
    public static int DataHoraImpressora(out string date, out string time)
    {
        byte[] dateBuffer = Buffer(LEN_DATA);
        byte[] timeBuffer = Buffer(LEN_HORA);
        int r = DataHoraImpressora_(dateBuffer, timeBuffer);
        date = Ler(dateBuffer);
        time = Ler(timeBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_NumeroCaixa", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int NumeroCaixa_(byte[] number);
    public static int NumeroCaixa(out string number)
    {
        byte[] numberBuffer = Buffer(LEN_NUMERO_CAIXA);
        int r = NumeroCaixa_(numberBuffer);
        number = Ler(numberBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_NumeroCupom", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int NumeroCupom_(byte[] coo);
    public static int NumeroCupom(out string coo)
    {
        byte[] cooBuffer = Buffer(LEN_NUMERO_CUPOM);
        int r = NumeroCupom_(cooBuffer);
        coo = Ler(cooBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_NumeroLoja", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int NumeroLoja_(byte[] number);
    public static int NumeroLoja(out string number)
    {
        byte[] numberBuffer = Buffer(LEN_NUMERO_LOJA);
        int r = NumeroLoja_(numberBuffer);
        number = Ler(numberBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_NumeroSerie", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int NumeroSerie_(byte[] serial);
    public static int NumeroSerie(out string serial)
    {
        byte[] serialBuffer = Buffer(LEN_NUMERO_SERIE);
        int r = NumeroSerie_(serialBuffer);
        serial = Ler(serialBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_RetornoAliquotas", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int RetornoAliquotas_(byte[] rates);
    public static int RetornoAliquotas(out string rates)
    {
        byte[] ratesBuffer = Buffer(LEN_ALIQUOTAS);
        int r = RetornoAliquotas_(ratesBuffer);
        rates = Ler(ratesBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_SubTotal", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int SubTotal_(byte[] subtotal);
    public static int SubTotal(out string subtotal)
    {
        byte[] subtotalBuffer = Buffer(LEN_SUBTOTAL);
        int r = SubTotal_(subtotalBuffer);
        subtotal = Ler(subtotalBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_VerificaFormasPagamento", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int VerificaFormasPagamento_(byte[] methods);
    public static int VerificaFormasPagamento(out string methods)
    {
        byte[] methodsBuffer = Buffer(LEN_FORMAS_PAGAMENTO);
        int r = VerificaFormasPagamento_(methodsBuffer);
        methods = Ler(methodsBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_VerificaTotalizadoresNaoFiscais", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int VerificaTotalizadoresNaoFiscais_(byte[] totalizers);
    public static int VerificaTotalizadoresNaoFiscais(out string totalizers)
    {
        byte[] totalizersBuffer = Buffer(LEN_TOTALIZADORES_NAO_FISCAIS);
        int r = VerificaTotalizadoresNaoFiscais_(totalizersBuffer);
        totalizers = Ler(totalizersBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_VerificaTruncamento", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int VerificaTruncamento_(byte[] flag);
    public static int VerificaTruncamento(out string flag)
    {
        byte[] flagBuffer = Buffer(LEN_TRUNCAMENTO);
        int r = VerificaTruncamento_(flagBuffer);
        flag = Ler(flagBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_DataHoraUltimoDocumentoMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int DataHoraUltimoDocumentoMFD_(byte[] dateTime);
    public static int DataHoraUltimoDocumentoMFD(out string dateTime)
    {
        byte[] dateTimeBuffer = Buffer(LEN_DATA_HORA_ULTIMO_DOC);
        int r = DataHoraUltimoDocumentoMFD_(dateTimeBuffer);
        dateTime = Ler(dateTimeBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_GrandeTotal", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int GrandeTotal_(byte[] grandTotal);
    public static int GrandeTotal(out string grandTotal)
    {
        byte[] grandTotalBuffer = Buffer(LEN_GRANDE_TOTAL);
        int r = GrandeTotal_(grandTotalBuffer);
        grandTotal = Ler(grandTotalBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_UltimoItemVendido", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int UltimoItemVendido_(byte[] item);
    public static int UltimoItemVendido(out string item)
    {
        byte[] itemBuffer = Buffer(LEN_ULTIMO_ITEM);
        int r = UltimoItemVendido_(itemBuffer);
        item = Ler(itemBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_LeNomeRelatorioGerencial", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int LeNomeRelatorioGerencial_(byte[] index, byte[] name);
    public static int LeNomeRelatorioGerencial(string index, out string name)
    {
        byte[] nameBuffer = Buffer(LEN_NOME_RELATORIO);
        int r = LeNomeRelatorioGerencial_(Texto(index), nameBuffer);
        name = Ler(nameBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_InscricaoMunicipalMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int InscricaoMunicipalMFD_(byte[] im);
    public static int InscricaoMunicipalMFD(out string im)
    {
        byte[] imBuffer = Buffer(LEN_INSCRICAO_MUNICIPAL);
        int r = InscricaoMunicipalMFD_(imBuffer);
        im = Ler(imBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_LeCodigoNacionalIdentificacaoECF", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int LeCodigoNacionalIdentificacaoECF_(byte[] cni);
    public static int LeCodigoNacionalIdentificacaoECF(out string cni)
    {
        byte[] cniBuffer = Buffer(LEN_CNI);
        int r = LeCodigoNacionalIdentificacaoECF_(cniBuffer);
        cni = Ler(cniBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_StatusEstendidoMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int StatusEstendidoMFD_(out int status);
    public static int StatusEstendidoMFD(out int status)
    {
        return StatusEstendidoMFD_(out status);
    }

    [DllImport(Dll, EntryPoint = "Tolvo_LeIndicadores", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int LeIndicadores_(out int indicators);
    public static int LeIndicadores(out int indicators)
    {
        return LeIndicadores_(out indicators);
    }

    [DllImport(Dll, EntryPoint = "Tolvo_FlagsFiscaisStr", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int FlagsFiscaisStr_(byte[] flags);
    public static int FlagsFiscaisStr(out string flags)
    {
        byte[] flagsBuffer = Buffer(LEN_FLAGS_FISCAIS);
        int r = FlagsFiscaisStr_(flagsBuffer);
        flags = Ler(flagsBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_MarcaModeloTipoImpressoraMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int MarcaModeloTipoImpressoraMFD_(byte[] brand, byte[] model, byte[] type);
    public static int MarcaModeloTipoImpressoraMFD(out string brand, out string model, out string type)
    {
        byte[] brandBuffer = Buffer(LEN_MARCA);
        byte[] modelBuffer = Buffer(LEN_MODELO);
        byte[] typeBuffer = Buffer(LEN_TIPO);
        int r = MarcaModeloTipoImpressoraMFD_(brandBuffer, modelBuffer, typeBuffer);
        brand = Ler(brandBuffer);
        model = Ler(modelBuffer);
        type = Ler(typeBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_VersaoFirmware", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int VersaoFirmware_(byte[] version);
    public static int VersaoFirmware(out string version)
    {
        byte[] versionBuffer = Buffer(LEN_VERSAO_FIRMWARE);
        int r = VersaoFirmware_(versionBuffer);
        version = Ler(versionBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_NumeroSubstituicoesProprietario", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int NumeroSubstituicoesProprietario_(byte[] count);
    public static int NumeroSubstituicoesProprietario(out string count)
    {
        byte[] countBuffer = Buffer(LEN_SUBSTITUICOES_PROPRIETARIO);
        int r = NumeroSubstituicoesProprietario_(countBuffer);
        count = Ler(countBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_DataHoraSoftwareBasico", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int DataHoraSoftwareBasico_(byte[] date, byte[] time);
    public static int DataHoraSoftwareBasico(out string date, out string time)
    {
        byte[] dateBuffer = Buffer(LEN_DATA_SB);
        byte[] timeBuffer = Buffer(LEN_HORA_SB);
        int r = DataHoraSoftwareBasico_(dateBuffer, timeBuffer);
        date = Ler(dateBuffer);
        time = Ler(timeBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_ProgramaAliquota", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int ProgramaAliquota_(byte[] rate, int kind);
    public static int ProgramaAliquota(string rate, int kind)
    {
        return ProgramaAliquota_(Texto(rate), kind);
    }

    [DllImport(Dll, EntryPoint = "Tolvo_ProgramaFormaPagamentoMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int ProgramaFormaPagamentoMFD_(byte[] name, byte[] allowsLinked);
    public static int ProgramaFormaPagamentoMFD(string name, string allowsLinked)
    {
        return ProgramaFormaPagamentoMFD_(Texto(name), Texto(allowsLinked));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_ProgramaHorarioVerao", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int ProgramaHorarioVerao_();
    public static int ProgramaHorarioVerao()
    {
        return ProgramaHorarioVerao_();
    }

    [DllImport(Dll, EntryPoint = "Tolvo_NomeiaTotalizadorNaoSujeitoIcms", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int NomeiaTotalizadorNaoSujeitoIcms_(int index, byte[] name);
    public static int NomeiaTotalizadorNaoSujeitoIcms(int index, string name)
    {
        return NomeiaTotalizadorNaoSujeitoIcms_(index, Texto(name));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_NomeiaRelatorioGerencialMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int NomeiaRelatorioGerencialMFD_(byte[] index, byte[] name);
    public static int NomeiaRelatorioGerencialMFD(string index, string name)
    {
        return NomeiaRelatorioGerencialMFD_(Texto(index), Texto(name));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_NomeiaDepartamento", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int NomeiaDepartamento_(int index, byte[] name);
    public static int NomeiaDepartamento(int index, string name)
    {
        return NomeiaDepartamento_(index, Texto(name));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_ProgramaArredondamento", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int ProgramaArredondamento_();
    public static int ProgramaArredondamento()
    {
        return ProgramaArredondamento_();
    }

    [DllImport(Dll, EntryPoint = "Tolvo_ProgramaTruncamento", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int ProgramaTruncamento_();
    public static int ProgramaTruncamento()
    {
        return ProgramaTruncamento_();
    }

    [DllImport(Dll, EntryPoint = "Tolvo_DownloadMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int DownloadMFD_(byte[] file, byte[] kind, byte[] initial, byte[] final, byte[] owner);
    public static int DownloadMFD(string file, string kind, string initial, string final, string owner)
    {
        return DownloadMFD_(Texto(file), Texto(kind), Texto(initial), Texto(final), Texto(owner));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_FormatoDadosMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int FormatoDadosMFD_(byte[] sourceFile, byte[] targetFile, byte[] format, byte[] kind, byte[] initial, byte[] final, byte[] owner);
    public static int FormatoDadosMFD(string sourceFile, string targetFile, string format, string kind, string initial, string final, string owner)
    {
        return FormatoDadosMFD_(Texto(sourceFile), Texto(targetFile), Texto(format), Texto(kind), Texto(initial), Texto(final), Texto(owner));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_RelatorioSintegraMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int RelatorioSintegraMFD_(int mask, byte[] file, byte[] month, byte[] year, byte[] company, byte[] street, byte[] number, byte[] complement, byte[] district, byte[] city, byte[] postalCode, byte[] phone, byte[] fax, byte[] contact);
    public static int RelatorioSintegraMFD(int mask, string file, string month, string year, string company, string street, string number, string complement, string district, string city, string postalCode, string phone, string fax, string contact)
    {
        return RelatorioSintegraMFD_(mask, Texto(file), Texto(month), Texto(year), Texto(company), Texto(street), Texto(number), Texto(complement), Texto(district), Texto(city), Texto(postalCode), Texto(phone), Texto(fax), Texto(contact));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_GeraRegistrosSpedMFD", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int GeraRegistrosSpedMFD_(byte[] mfdFile, byte[] targetFile, byte[] initialDate, byte[] finalDate, byte[] profile, byte[] cfop, byte[] observationCode, byte[] pisRate, byte[] cofinsRate);
    public static int GeraRegistrosSpedMFD(string mfdFile, string targetFile, string initialDate, string finalDate, string profile, string cfop, string observationCode, string pisRate, string cofinsRate)
    {
        return GeraRegistrosSpedMFD_(Texto(mfdFile), Texto(targetFile), Texto(initialDate), Texto(finalDate), Texto(profile), Texto(cfop), Texto(observationCode), Texto(pisRate), Texto(cofinsRate));
    }

    [DllImport(Dll, EntryPoint = "Tolvo_LeMemoriasBinario", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int LeMemoriasBinario_(byte[] file, byte[] serial, int flag);
    public static int LeMemoriasBinario(string file, string serial, int flag)
    {
        return LeMemoriasBinario_(Texto(file), Texto(serial), flag);
    }

    [DllImport(Dll, EntryPoint = "Tolvo_LeStatusGeraBinario", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int LeStatusGeraBinario_(out int status, out int finished, out int total, out int current, byte[] text);
    public static int LeStatusGeraBinario(out int status, out int finished, out int total, out int current, out string text)
    {
        byte[] textBuffer = Buffer(LEN_STATUS_BINARIO);
        int r = LeStatusGeraBinario_(out status, out finished, out total, out current, textBuffer);
        text = Ler(textBuffer);
        return r;
    }

    [DllImport(Dll, EntryPoint = "Tolvo_GeraArquivoATO17Binario", CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]
    public static extern int GeraArquivoATO17Binario_(byte[] source, byte[] target, byte[] start, byte[] end, byte type, byte[] user, byte[] origin);
    public static int GeraArquivoATO17Binario(string source, string target, string start, string end, char type, string user, string origin)
    {
        return GeraArquivoATO17Binario_(Texto(source), Texto(target), Texto(start), Texto(end), Codigo.GetBytes(new[] { type })[0], Texto(user), Texto(origin));
    }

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

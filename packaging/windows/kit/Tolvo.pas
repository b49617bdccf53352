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
  TOLVO_LEN_RETORNO_IMPRESSORA = 2048;
  TOLVO_LEN_EXECUTA_LEITURA = 4096;
  TOLVO_LEN_TOTAL_DIA_TROCO = 14;
  TOLVO_LEN_TOTALIZADORES_PARCIAIS = 889;
  TOLVO_LEN_CGC = 18;
  TOLVO_LEN_IE = 15;
  TOLVO_LEN_CLICHE = 186;
  TOLVO_LEN_DADOS_ULTIMA_REDUCAO = 1279;
  TOLVO_LEN_DATA = 10;
  TOLVO_LEN_HORA = 10;
  TOLVO_LEN_NUMERO_CAIXA = 4;
  TOLVO_LEN_NUMERO_CUPOM = 6;
  TOLVO_LEN_NUMERO_LOJA = 4;
  TOLVO_LEN_NUMERO_SERIE = 21;
  TOLVO_LEN_ALIQUOTAS = 79;
  TOLVO_LEN_SUBTOTAL = 14;
  TOLVO_LEN_FORMAS_PAGAMENTO = 3016;
  TOLVO_LEN_TOTALIZADORES_NAO_FISCAIS = 599;
  TOLVO_LEN_TRUNCAMENTO = 1;
  TOLVO_LEN_DATA_HORA_ULTIMO_DOC = 12;
  TOLVO_LEN_GRANDE_TOTAL = 18;
  TOLVO_LEN_ULTIMO_ITEM = 4;
  TOLVO_LEN_NOME_RELATORIO = 60;
  TOLVO_LEN_INSCRICAO_MUNICIPAL = 20;
  TOLVO_LEN_CNI = 6;
  TOLVO_LEN_FLAGS_FISCAIS = 3;
  TOLVO_LEN_MARCA = 15;
  TOLVO_LEN_MODELO = 20;
  TOLVO_LEN_TIPO = 7;
  TOLVO_LEN_VERSAO_FIRMWARE = 8;
  TOLVO_LEN_SUBSTITUICOES_PROPRIETARIO = 4;
  TOLVO_LEN_DATA_SB = 6;
  TOLVO_LEN_HORA_SB = 6;
  TOLVO_LEN_STATUS_BINARIO = 129;
  TOLVO_PERFIL_INCORRETO = -6;

function Tolvo_AbrePortaSerial: Integer; stdcall; external TolvoDLL name 'Tolvo_AbrePortaSerial';
function Tolvo_FechaPortaSerial: Integer; stdcall; external TolvoDLL name 'Tolvo_FechaPortaSerial';
function Tolvo_CancelaCupom: Integer; stdcall; external TolvoDLL name 'Tolvo_CancelaCupom';
function Tolvo_SegundaViaNaoFiscalVinculadoMFD: Integer; stdcall; external TolvoDLL name 'Tolvo_SegundaViaNaoFiscalVinculadoMFD';
function Tolvo_AcionaGaveta: Integer; stdcall; external TolvoDLL name 'Tolvo_AcionaGaveta';
function Tolvo_VerificaEstadoImpressora(var ack: Integer; var st1: Integer;
  var st2: Integer): Integer; stdcall; external TolvoDLL name 'Tolvo_VerificaEstadoImpressora';
function Tolvo_RetornoImpressora(var errorCode: Integer;
  message: PAnsiChar { TOLVO_LEN_RETORNO_IMPRESSORA }): Integer; stdcall; external TolvoDLL name 'Tolvo_RetornoImpressora';
function Tolvo_ExecutaLeitura(command: PAnsiChar; parameters: PAnsiChar;
  reply: PAnsiChar { TOLVO_LEN_EXECUTA_LEITURA }): Integer; stdcall; external TolvoDLL name 'Tolvo_ExecutaLeitura';
function Tolvo_LeituraX: Integer; stdcall; external TolvoDLL name 'Tolvo_LeituraX';
function Tolvo_LeituraXSerial: Integer; stdcall; external TolvoDLL name 'Tolvo_LeituraXSerial';
function Tolvo_ReducaoZ(date: PAnsiChar;
  time: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_ReducaoZ';
function Tolvo_LeituraMemoriaFiscalData(initialDate: PAnsiChar; finalDate: PAnsiChar;
  detail: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_LeituraMemoriaFiscalData';
function Tolvo_LeituraMemoriaFiscalSerialData(initialDate: PAnsiChar; finalDate: PAnsiChar;
  detail: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_LeituraMemoriaFiscalSerialData';
function Tolvo_LeituraMemoriaFiscalReducao(initialReduction: PAnsiChar; finalReduction: PAnsiChar;
  detail: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_LeituraMemoriaFiscalReducao';
function Tolvo_LeituraMemoriaFiscalSerialReducao(initialReduction: PAnsiChar; finalReduction: PAnsiChar;
  detail: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_LeituraMemoriaFiscalSerialReducao';
function Tolvo_AbreCupom(customer: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_AbreCupom';
function Tolvo_AbreCupomMFD(cnpjCpf: PAnsiChar; name: PAnsiChar;
  address: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_AbreCupomMFD';
function Tolvo_VendeItem(code: PAnsiChar; description: PAnsiChar; taxRate: PAnsiChar;
  quantityType: PAnsiChar; quantity: PAnsiChar; decimals: Integer; unitValue: PAnsiChar;
  discountType: PAnsiChar; discount: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_VendeItem';
function Tolvo_CancelaItemGenerico(
  item: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_CancelaItemGenerico';
function Tolvo_AcrescimoDescontoItemMFD(item: PAnsiChar; kind: PAnsiChar; mode: PAnsiChar;
  value: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_AcrescimoDescontoItemMFD';
function Tolvo_AcrescimoDescontoSubtotalMFD(kind: PAnsiChar; mode: PAnsiChar;
  value: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_AcrescimoDescontoSubtotalMFD';
function Tolvo_CancelaAcrescimoDescontoSubtotalMFD(
  kind: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_CancelaAcrescimoDescontoSubtotalMFD';
function Tolvo_EfetuaFormaPagamento(method: PAnsiChar;
  amount: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_EfetuaFormaPagamento';
function Tolvo_TerminaFechamentoCupom(
  message: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_TerminaFechamentoCupom';
function Tolvo_FechaCupomResumido(method: PAnsiChar;
  message: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_FechaCupomResumido';
function Tolvo_AbreRecebimentoNaoFiscalMFD(cnpjCpf: PAnsiChar; name: PAnsiChar;
  address: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_AbreRecebimentoNaoFiscalMFD';
function Tolvo_EfetuaRecebimentoNaoFiscalMFD(totalizer: PAnsiChar;
  amount: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_EfetuaRecebimentoNaoFiscalMFD';
function Tolvo_CancelaItemNaoFiscalMFD(
  item: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_CancelaItemNaoFiscalMFD';
function Tolvo_AbreComprovanteNaoFiscalVinculado(method: PAnsiChar; amount: PAnsiChar;
  coo: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_AbreComprovanteNaoFiscalVinculado';
function Tolvo_UsaComprovanteNaoFiscalVinculado(
  text: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_UsaComprovanteNaoFiscalVinculado';
function Tolvo_EstornoNaoFiscalVinculadoMFD(cnpjCpf: PAnsiChar; name: PAnsiChar;
  address: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_EstornoNaoFiscalVinculadoMFD';
function Tolvo_AbreRelatorioGerencialMFD(
  index: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_AbreRelatorioGerencialMFD';
function Tolvo_RelatorioGerencial(
  text: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_RelatorioGerencial';
function Tolvo_FechaRelatorioGerencial: Integer; stdcall; external TolvoDLL name 'Tolvo_FechaRelatorioGerencial';
function Tolvo_TotalDiaTroco(
  change: PAnsiChar { TOLVO_LEN_TOTAL_DIA_TROCO }): Integer; stdcall; external TolvoDLL name 'Tolvo_TotalDiaTroco';
function Tolvo_VerificaTotalizadoresParciaisMFD(
  totalizers: PAnsiChar { TOLVO_LEN_TOTALIZADORES_PARCIAIS }): Integer; stdcall; external TolvoDLL name 'Tolvo_VerificaTotalizadoresParciaisMFD';
function Tolvo_AutenticacaoMFD(lines: PAnsiChar;
  text: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_AutenticacaoMFD';
function Tolvo_AcionaGuilhotinaMFD(
  cutType: Integer): Integer; stdcall; external TolvoDLL name 'Tolvo_AcionaGuilhotinaMFD';
function Tolvo_ImprimeChequeMFD(bank: PAnsiChar; value: PAnsiChar; payee: PAnsiChar; city: PAnsiChar;
  date: PAnsiChar; message: PAnsiChar; reserved1: PAnsiChar;
  reserved2: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_ImprimeChequeMFD';
function RFD_ConvertedaMFD(crz: PAnsiChar): Integer; stdcall; external TolvoDLL name 'RFD_ConvertedaMFD';
function RFD_ConvertedaMFDData(initialDate: PAnsiChar;
  finalDate: PAnsiChar): Integer; stdcall; external TolvoDLL name 'RFD_ConvertedaMFDData';
function Tolvo_CGC_IE(cnpj: PAnsiChar { TOLVO_LEN_CGC };
  ie: PAnsiChar { TOLVO_LEN_IE }): Integer; stdcall; external TolvoDLL name 'Tolvo_CGC_IE';
function Tolvo_ClicheProprietario(
  cliche: PAnsiChar { TOLVO_LEN_CLICHE }): Integer; stdcall; external TolvoDLL name 'Tolvo_ClicheProprietario';
function Tolvo_DadosUltimaReducaoMFD(
  data: PAnsiChar { TOLVO_LEN_DADOS_ULTIMA_REDUCAO }): Integer; stdcall; external TolvoDLL name 'Tolvo_DadosUltimaReducaoMFD';
function Tolvo_DataHoraImpressora(date: PAnsiChar { TOLVO_LEN_DATA };
  time: PAnsiChar { TOLVO_LEN_HORA }): Integer; stdcall; external TolvoDLL name 'Tolvo_DataHoraImpressora';
function Tolvo_NumeroCaixa(
  number: PAnsiChar { TOLVO_LEN_NUMERO_CAIXA }): Integer; stdcall; external TolvoDLL name 'Tolvo_NumeroCaixa';
function Tolvo_NumeroCupom(
  coo: PAnsiChar { TOLVO_LEN_NUMERO_CUPOM }): Integer; stdcall; external TolvoDLL name 'Tolvo_NumeroCupom';
function Tolvo_NumeroLoja(
  number: PAnsiChar { TOLVO_LEN_NUMERO_LOJA }): Integer; stdcall; external TolvoDLL name 'Tolvo_NumeroLoja';
function Tolvo_NumeroSerie(
  serial: PAnsiChar { TOLVO_LEN_NUMERO_SERIE }): Integer; stdcall; external TolvoDLL name 'Tolvo_NumeroSerie';
function Tolvo_RetornoAliquotas(
  rates: PAnsiChar { TOLVO_LEN_ALIQUOTAS }): Integer; stdcall; external TolvoDLL name 'Tolvo_RetornoAliquotas';
function Tolvo_SubTotal(
  subtotal: PAnsiChar { TOLVO_LEN_SUBTOTAL }): Integer; stdcall; external TolvoDLL name 'Tolvo_SubTotal';
function Tolvo_VerificaFormasPagamento(
  methods: PAnsiChar { TOLVO_LEN_FORMAS_PAGAMENTO }): Integer; stdcall; external TolvoDLL name 'Tolvo_VerificaFormasPagamento';
function Tolvo_VerificaTotalizadoresNaoFiscais(
  totalizers: PAnsiChar { TOLVO_LEN_TOTALIZADORES_NAO_FISCAIS }): Integer; stdcall; external TolvoDLL name 'Tolvo_VerificaTotalizadoresNaoFiscais';
function Tolvo_VerificaTruncamento(
  flag: PAnsiChar { TOLVO_LEN_TRUNCAMENTO }): Integer; stdcall; external TolvoDLL name 'Tolvo_VerificaTruncamento';
function Tolvo_DataHoraUltimoDocumentoMFD(
  dateTime: PAnsiChar { TOLVO_LEN_DATA_HORA_ULTIMO_DOC }): Integer; stdcall; external TolvoDLL name 'Tolvo_DataHoraUltimoDocumentoMFD';
function Tolvo_GrandeTotal(
  grandTotal: PAnsiChar { TOLVO_LEN_GRANDE_TOTAL }): Integer; stdcall; external TolvoDLL name 'Tolvo_GrandeTotal';
function Tolvo_UltimoItemVendido(
  item: PAnsiChar { TOLVO_LEN_ULTIMO_ITEM }): Integer; stdcall; external TolvoDLL name 'Tolvo_UltimoItemVendido';
function Tolvo_LeNomeRelatorioGerencial(index: PAnsiChar;
  name: PAnsiChar { TOLVO_LEN_NOME_RELATORIO }): Integer; stdcall; external TolvoDLL name 'Tolvo_LeNomeRelatorioGerencial';
function Tolvo_InscricaoMunicipalMFD(
  im: PAnsiChar { TOLVO_LEN_INSCRICAO_MUNICIPAL }): Integer; stdcall; external TolvoDLL name 'Tolvo_InscricaoMunicipalMFD';
function Tolvo_LeCodigoNacionalIdentificacaoECF(
  cni: PAnsiChar { TOLVO_LEN_CNI }): Integer; stdcall; external TolvoDLL name 'Tolvo_LeCodigoNacionalIdentificacaoECF';
function Tolvo_StatusEstendidoMFD(
  var status: Integer): Integer; stdcall; external TolvoDLL name 'Tolvo_StatusEstendidoMFD';
function Tolvo_LeIndicadores(
  var indicators: Integer): Integer; stdcall; external TolvoDLL name 'Tolvo_LeIndicadores';
function Tolvo_FlagsFiscaisStr(
  flags: PAnsiChar { TOLVO_LEN_FLAGS_FISCAIS }): Integer; stdcall; external TolvoDLL name 'Tolvo_FlagsFiscaisStr';
function Tolvo_MarcaModeloTipoImpressoraMFD(brand: PAnsiChar { TOLVO_LEN_MARCA };
  model: PAnsiChar { TOLVO_LEN_MODELO };
  type_: PAnsiChar { TOLVO_LEN_TIPO }): Integer; stdcall; external TolvoDLL name 'Tolvo_MarcaModeloTipoImpressoraMFD';
function Tolvo_VersaoFirmware(
  version: PAnsiChar { TOLVO_LEN_VERSAO_FIRMWARE }): Integer; stdcall; external TolvoDLL name 'Tolvo_VersaoFirmware';
function Tolvo_NumeroSubstituicoesProprietario(
  count: PAnsiChar { TOLVO_LEN_SUBSTITUICOES_PROPRIETARIO }): Integer; stdcall; external TolvoDLL name 'Tolvo_NumeroSubstituicoesProprietario';
function Tolvo_DataHoraSoftwareBasico(date: PAnsiChar { TOLVO_LEN_DATA_SB };
  time: PAnsiChar { TOLVO_LEN_HORA_SB }): Integer; stdcall; external TolvoDLL name 'Tolvo_DataHoraSoftwareBasico';
function Tolvo_ProgramaAliquota(rate: PAnsiChar;
  kind: Integer): Integer; stdcall; external TolvoDLL name 'Tolvo_ProgramaAliquota';
function Tolvo_ProgramaFormaPagamentoMFD(name: PAnsiChar;
  allowsLinked: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_ProgramaFormaPagamentoMFD';
function Tolvo_ProgramaHorarioVerao: Integer; stdcall; external TolvoDLL name 'Tolvo_ProgramaHorarioVerao';
function Tolvo_NomeiaTotalizadorNaoSujeitoIcms(index: Integer;
  name: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_NomeiaTotalizadorNaoSujeitoIcms';
function Tolvo_NomeiaRelatorioGerencialMFD(index: PAnsiChar;
  name: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_NomeiaRelatorioGerencialMFD';
function Tolvo_NomeiaDepartamento(index: Integer;
  name: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_NomeiaDepartamento';
function Tolvo_ProgramaArredondamento: Integer; stdcall; external TolvoDLL name 'Tolvo_ProgramaArredondamento';
function Tolvo_ProgramaTruncamento: Integer; stdcall; external TolvoDLL name 'Tolvo_ProgramaTruncamento';
function Tolvo_DownloadMFD(file_: PAnsiChar; kind: PAnsiChar; initial: PAnsiChar; final: PAnsiChar;
  owner: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_DownloadMFD';
function Tolvo_FormatoDadosMFD(sourceFile: PAnsiChar; targetFile: PAnsiChar; format: PAnsiChar;
  kind: PAnsiChar; initial: PAnsiChar; final: PAnsiChar;
  owner: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_FormatoDadosMFD';
function Tolvo_RelatorioSintegraMFD(mask: Integer; file_: PAnsiChar; month: PAnsiChar; year: PAnsiChar;
  company: PAnsiChar; street: PAnsiChar; number: PAnsiChar; complement: PAnsiChar; district: PAnsiChar;
  city: PAnsiChar; postalCode: PAnsiChar; phone: PAnsiChar; fax: PAnsiChar;
  contact: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_RelatorioSintegraMFD';
function Tolvo_GeraRegistrosSpedMFD(mfdFile: PAnsiChar; targetFile: PAnsiChar; initialDate: PAnsiChar;
  finalDate: PAnsiChar; profile: PAnsiChar; cfop: PAnsiChar; observationCode: PAnsiChar; pisRate: PAnsiChar;
  cofinsRate: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_GeraRegistrosSpedMFD';
function Tolvo_LeMemoriasBinario(file_: PAnsiChar; serial: PAnsiChar;
  flag: Integer): Integer; stdcall; external TolvoDLL name 'Tolvo_LeMemoriasBinario';
function Tolvo_LeStatusGeraBinario(var status: Integer; var finished: Integer; var total: Integer;
  var current: Integer;
  text: PAnsiChar { TOLVO_LEN_STATUS_BINARIO }): Integer; stdcall; external TolvoDLL name 'Tolvo_LeStatusGeraBinario';
function Tolvo_GeraArquivoATO17Binario(source: PAnsiChar; target: PAnsiChar; start: PAnsiChar;
  end_: PAnsiChar; type_: AnsiChar; user: PAnsiChar;
  origin: PAnsiChar): Integer; stdcall; external TolvoDLL name 'Tolvo_GeraArquivoATO17Binario';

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

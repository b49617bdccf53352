{ Exemplo.dpr - um dia pequeno na impressora fiscal virtual Tolvo: abre a porta, abre um cupom,
  vende um item, tenta vender outro com uma alíquota que não existe (e lê o erro), paga, fecha
  o cupom, lê o COO e fecha a porta.

  Delphi: abra Exemplo.dpr (com Tolvo.pas na mesma pasta) e compile como aplicação de console,
  na plataforma do kit (Win32 ou Win64). Free Pascal: fpc -Mdelphi Exemplo.dpr
  Rode Exemplo.exe numa pasta com Tolvo.dll (e, se quiser, um Tolvo.ini). }
program Exemplo;

{$APPTYPE CONSOLE}

uses
  SysUtils, Tolvo;

{ Mostra a resposta de uma função e, quando não é 1, o código e o texto do erro. }
function Mostra(const Funcao: string; Resposta: Integer): Integer;
var
  Codigo: Integer;
  Texto: AnsiString;
begin
  if Resposta = 1 then
    WriteLn(Funcao, ': 1')
  else
  begin
    Codigo := 0;
    Texto := TolvoBuffer(TOLVO_LEN_RETORNO_IMPRESSORA);
    Tolvo_RetornoImpressora(Codigo, PAnsiChar(Texto));
    WriteLn(Funcao, ': ', Resposta, ' (erro ', Codigo, ': ', TolvoTexto(Texto), ')');
  end;
  Result := Resposta;
end;

var
  Coo: AnsiString;
begin
  if Mostra('Tolvo_AbrePortaSerial', Tolvo_AbrePortaSerial) <> 1 then
    Halt(1);
  Mostra('Tolvo_AbreCupom', Tolvo_AbreCupom(''));
  Mostra('Tolvo_VendeItem', Tolvo_VendeItem('7891000100103', 'PÃO FRANCÊS', '01', 'I', '2', 2, '0,75',
    '%', '0'));
  { Recusado: a alíquota 05 não foi programada. }
  Mostra('Tolvo_VendeItem', Tolvo_VendeItem('7891000100110', 'CAFÉ', '05', 'I', '1', 2, '9,90', '%', '0'));
  Mostra('Tolvo_EfetuaFormaPagamento', Tolvo_EfetuaFormaPagamento('Dinheiro', '10,00'));
  Mostra('Tolvo_TerminaFechamentoCupom', Tolvo_TerminaFechamentoCupom('Obrigado pela preferência'));

  Coo := TolvoBuffer(TOLVO_LEN_NUMERO_CUPOM);
  if Mostra('Tolvo_NumeroCupom', Tolvo_NumeroCupom(PAnsiChar(Coo))) = 1 then
    WriteLn('COO: ', TolvoTexto(Coo));
  Mostra('Tolvo_FechaPortaSerial', Tolvo_FechaPortaSerial);
end.

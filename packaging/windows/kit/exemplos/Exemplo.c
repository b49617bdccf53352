/* Exemplo.c - um dia pequeno na impressora fiscal virtual Tolvo: abre a porta, abre um cupom,
 * vende um item, tenta vender outro com uma alíquota que não existe (e lê o erro), paga, fecha o
 * cupom, lê o COO e fecha a porta.
 *
 * Com o mingw-w64 (64 bits; em 32 bits use i686-w64-mingw32-gcc e o kit de 32 bits):
 *     x86_64-w64-mingw32-gcc Exemplo.c Tolvo.lib -o Exemplo.exe
 * Com o Visual C++ (no prompt do Visual Studio da mesma arquitetura do kit):
 *     cl Exemplo.c Tolvo.lib
 * Rode Exemplo.exe numa pasta com Tolvo.dll (e, se quiser, um Tolvo.ini).
 * Os textos que a impressora devolve estão em Windows-1252. */
#include <stdio.h>
#include <string.h>

#include "tolvo.h"

/* Mostra a resposta de uma função e, quando não é 1, o código e o texto do erro. */
static int mostra(const char *funcao, int resposta) {
    char texto[TOLVO_LEN_RETORNO_IMPRESSORA + 1];
    int32_t codigo = 0;
    if (resposta == 1) {
        printf("%s: 1\n", funcao);
        return resposta;
    }
    /* O buffer cheio de espaços, do tamanho de tolvo.h, com um zero no fim. */
    memset(texto, ' ', TOLVO_LEN_RETORNO_IMPRESSORA);
    texto[TOLVO_LEN_RETORNO_IMPRESSORA] = 0;
    Tolvo_RetornoImpressora(&codigo, texto);
    printf("%s: %d (erro %d: %s)\n", funcao, resposta, (int)codigo, texto);
    return resposta;
}

int main(void) {
    char coo[TOLVO_LEN_NUMERO_CUPOM + 1];

    if (mostra("Tolvo_AbrePortaSerial", Tolvo_AbrePortaSerial()) != 1)
        return 1;
    mostra("Tolvo_AbreCupom", Tolvo_AbreCupom(""));
    mostra("Tolvo_VendeItem", Tolvo_VendeItem("7891000100103", "P\xC3O FRANC\xCAS", "01", "I", "2", 2, "0,75",
                                              "%", "0"));
    /* Recusado: a alíquota 05 não foi programada. */
    mostra("Tolvo_VendeItem", Tolvo_VendeItem("7891000100110", "CAF\xC9", "05", "I", "1", 2, "9,90", "%", "0"));
    mostra("Tolvo_EfetuaFormaPagamento", Tolvo_EfetuaFormaPagamento("Dinheiro", "10,00"));
    mostra("Tolvo_TerminaFechamentoCupom", Tolvo_TerminaFechamentoCupom("Obrigado pela prefer\xEAncia"));

    memset(coo, ' ', TOLVO_LEN_NUMERO_CUPOM);
    coo[TOLVO_LEN_NUMERO_CUPOM] = 0;
    if (mostra("Tolvo_NumeroCupom", Tolvo_NumeroCupom(coo)) == 1)
        printf("COO: %s\n", coo);
    mostra("Tolvo_FechaPortaSerial", Tolvo_FechaPortaSerial());
    return 0;
}

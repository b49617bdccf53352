/* A program of one's own against the installed libtolvo: built with
 * `cc coupon.c $(pkg-config --cflags --libs tolvo)`, it issues one coupon on the memory that
 * the Tolvo.ini of the current folder names and prints its COO. */
#include <tolvo.h>

#include <stdio.h>
#include <string.h>

static int check(const char *what, int32_t result) {
    if (result == 1)
        return 1;
    int32_t code = 0;
    char message[TOLVO_LEN_RETORNO_IMPRESSORA + 1];
    memset(message, ' ', TOLVO_LEN_RETORNO_IMPRESSORA);
    message[TOLVO_LEN_RETORNO_IMPRESSORA] = '\0';
    Tolvo_RetornoImpressora(&code, message);
    fprintf(stderr, "%s: %d (erro %d: %s)\n", what, (int)result, (int)code, message);
    return 0;
}

int main(void) {
    char coo[TOLVO_LEN_NUMERO_CUPOM + 1];
    memset(coo, ' ', TOLVO_LEN_NUMERO_CUPOM);
    coo[TOLVO_LEN_NUMERO_CUPOM] = '\0';
    if (!check("AbrePortaSerial", Tolvo_AbrePortaSerial()) || !check("AbreCupom", Tolvo_AbreCupom(NULL)) ||
        !check("VendeItem",
               Tolvo_VendeItem("7891234567890", "ARROZ 5KG", "01", "I", "1", 2, "12,50", "", "")) ||
        !check("EfetuaFormaPagamento", Tolvo_EfetuaFormaPagamento("Dinheiro", "20,00")) ||
        !check("TerminaFechamentoCupom", Tolvo_TerminaFechamentoCupom("OBRIGADO")) ||
        !check("NumeroCupom", Tolvo_NumeroCupom(coo)) || !check("FechaPortaSerial", Tolvo_FechaPortaSerial()))
        return 1;
    printf("COO %s\n", coo);
    return 0;
}

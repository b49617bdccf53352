// What tolvo.h promises a caller of the fiscal files (Sintegra and SPED), one row per claim.
#include "tests/emulator/HeaderClaims.h"

namespace emutest {
namespace {

// A sold coupon is downloaded to fita.txt, which the SPED rows read as their tape. lixo.txt is a
// readable file that is not a tape download, for the code-81 row.
TEST_F(HeaderClaimsTest, FiscalFiles) {
    sellCoupon();
    ASSERT_EQ(Tolvo_DownloadMFD("fita.txt", "0", "", "", ""), 1);
    dir.write("lixo.txt", "nada\n");
    // Fixes every Sintegra argument except the mask, street number, postal code and phone, so each
    // row varies only the field it claims about.
    const auto sintegra = [](int32_t mask, const char *number, const char *cep, const char *phone) {
        return Tolvo_RelatorioSintegraMFD(mask, "sintegra.txt", "1", "2024", "LOJA", "Rua", number, "",
                                          "Centro", "Cidade", cep, phone, "", "");
    };
    // Fixes the output file and a date range from 2000 to 2099 that holds the sold coupon. Rows
    // vary the source file, profile, CFOP, observation code and the PIS and COFINS rates.
    const auto sped = [](const char *mfd, const char *profile, const char *cfop, const char *obs,
                         const char *pis, const char *cofins) {
        return Tolvo_GeraRegistrosSpedMFD(mfd, "sped.txt", "01/01/2000", "31/12/2099", profile, cfop, obs,
                                          pis, cofins);
    };
    // Mask 28 sets the bits 4, 8 and 16, and 32 is the next bit up, which the call does not know.
    // Sintegra refuses a bad field with -2, while SPED refuses with -1. Both use code 4. A bad
    // tape answers 0 with code 81, and a missing file answers 0 with code 82.
    check({
        {"Sintegra with its whole mask", none, [&] { return sintegra(28, "12", "01001000", "1130405060"); },
         1, 0, "Sem erro"},
        {"Sintegra with no optional record asked for", none,
         [&] { return sintegra(0, "12", "01001000", ""); }, 1, 0, "Sem erro"},
        {"Sintegra with a mask bit it does not know", none,
         [&] { return sintegra(32, "12", "01001000", ""); }, -2, 4, "Máscara"},
        {"a number with a letter", none, [&] { return sintegra(4, "12A", "01001000", ""); }, -2, 4, "Número"},
        {"a postal code with a hyphen", none, [&] { return sintegra(4, "12", "0100-100", ""); }, -2, 4,
         "CEP"},
        {"a phone with brackets", none, [&] { return sintegra(4, "12", "01001000", "(11)30405060"); }, -2, 4,
         "Telefone"},
        {"SPED done", none, [&] { return sped("fita.txt", "A", "5102", "OBS1", "1,65", "7,6"); }, 1, 0,
         "Sem erro"},
        {"SPED with an incoming CFOP", none, [&] { return sped("fita.txt", "A", "1102", "", "", ""); }, -1, 4,
         "CFOP"},
        {"SPED with a 7-character observation code", none,
         [&] { return sped("fita.txt", "A", "", "1234567", "", ""); }, -1, 4, "observação"},
        {"SPED with PIS past 100", none, [&] { return sped("fita.txt", "A", "", "", "100,0001", ""); }, -1, 4,
         "PIS"},
        {"SPED with COFINS of 5 decimals", none, [&] { return sped("fita.txt", "A", "", "", "", "7,60001"); },
         -1, 4, "COFINS"},
        {"SPED with a profile it does not know", none, [&] { return sped("fita.txt", "T", "", "", "", ""); },
         TOLVO_PERFIL_INCORRETO, 76, "Perfil"},
        {"SPED from what is no tape download", none, [&] { return sped("lixo.txt", "A", "", "", "", ""); }, 0,
         81, "fita-detalhe"},
        {"SPED from a file that is not there", none, [&] { return sped("falta.txt", "A", "", "", "", ""); },
         0, 82, "lido"},
    });
}

} // namespace
} // namespace emutest

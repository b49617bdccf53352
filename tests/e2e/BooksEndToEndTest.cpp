// Sintegra and SPED end to end: their dialogs after two days of movement, the files where the
// console looks for them and read back by the layout checker.
#include "tests/e2e/FilesEndToEnd.h"

namespace {

using namespace e2efiles;

TEST_F(FilesEndToEnd, SintegraWhereTheViewerOpensIt) {
    // Day one has coupons of 3,00 and 2,00 and a Z. Day two has 4,00 and a Z. The clock ends on
    // day three.
    twoDays();
    // Records the paths the viewer button asks the shell to open instead of opening them.
    testsupport::ShellRecorder shell;
    TfrmRelatoriosSintegra s(nullptr);
    // The month combo is zero-based, so month 3 is index 2.
    s.cmbMes->setCurrentIndex(firstDay.month() - 1);
    s.updContador->setValue(firstDay.year());
    for (QCheckBox *c : {s.chkTipo60D, s.chkTipo60I, s.chkTipo60R})
        c->setChecked(true);
    s.btnGerar->click();
    EXPECT_EQ(boxes.texts(), std::vector<QString>{utf8("Arquivo gerado com sucesso")});

    s.btnVisualizarArq->click();
    ASSERT_EQ(shell.opened.size(), 1u);
    // Maps the console's drive-style path to where the file lies on disk.
    const std::string file = base::drivePath(shell.opened.front().toStdString());
    const auto r = checker::checkSintegra(file, firstDay.month(), firstDay.year());
    for (const auto &e : r.errors)
        ADD_FAILURE() << file << ": " << e;
    ASSERT_EQ(r.of("60M").size(), 2u) << "one per movement day";
    // 3,00 + 2,00 on day one is 500 cents, and day two's 4,00 is 400.
    EXPECT_EQ(r.of("60M")[0]->num("vendaBruta"), 500);
    EXPECT_EQ(r.of("60M")[1]->num("vendaBruta"), 400);
    // Caneta Azul, Caderno and Lapis: one record per item.
    EXPECT_EQ(r.of("60I").size(), 3u) << "one per item sold";
    EXPECT_FALSE(r.of("60R").empty());
    EXPECT_EQ(r.of("10").front()->text("nome"), "LMN");
}

TEST_F(FilesEndToEnd, SpedFromTheDetailTapeDownload) {
    twoDays();
    TfrmDownloadMFD download(nullptr);
    // Requests the complete download, which writes DownloadMFD.txt that SPED then reads.
    download.rdCompleta->click();
    download.Button1->click();
    ASSERT_TRUE(fs::exists("DownloadMFD.txt"));
    // Drops the download's messages so only SPED's messages are compared.
    boxes.clear();

    TfrmSPEDFiscal sped(nullptr);
    sped.edtPathMFD->setText("c:\\DownloadMFD.txt");
    sped.edtPathRetorno->setText("c:\\sped.txt");
    sped.edtDtini->setText(firstDay.toString("dd/MM/yyyy"));
    sped.edtDtFin->setText(firstDay.addDays(1).toString("dd/MM/yyyy"));
    sped.edtCfop->setText("5102");
    sped.edtAliqPis->setText("0,65");
    sped.edtAliqCOFINS->setText("3,00");
    // Each profile the layout knows, the one not in the list typed in.
    for (const char *profile : {"A", "B", "C"}) {
        SCOPED_TRACE(profile);
        boxes.clear();
        // Removed so a file left by the previous profile cannot pass the check.
        fs::remove("sped.txt");
        sped.cboxPerfil->setCurrentText(profile);
        sped.Button1->click();
        EXPECT_EQ(boxes.texts(), std::vector<QString>{utf8("Função executada com sucesso!")});

        const auto r = checker::checkSped("sped.txt");
        for (const auto &e : r.errors)
            ADD_FAILURE() << "sped.txt: " << e;
        ASSERT_EQ(r.of("C405").size(), 2u) << "one per Z of the period";
        // Field 7 carries each Z's total: 5,00 for day one and 4,00 for day two.
        EXPECT_EQ(r.of("C405")[0]->fields.at("7"), "5,00");
        EXPECT_EQ(r.of("C405")[1]->fields.at("7"), "4,00");
        EXPECT_EQ(r.of("0000").front()->fields.at("14"), profile);
        // Profile A itemises the three coupons; the other profiles produce no C460.
        EXPECT_EQ(r.of("C460").size(), *profile == 'A' ? 3u : 0u) << "coupons itemised in profile A only";
    }

    // What the printer refuses comes back as the dialog's own messages, a malformed parameter
    // (-1) too.
    struct Refusal {
        const char *what, *mfd, *first, *profile, *message;
    };
    // Each refusal changes one input: the profile, the start date, or the download path.
    const Refusal refusals[] = {
        {"a profile the layout does not have", "c:\\DownloadMFD.txt", "", "X", "Perfil incorreto!"},
        {"a date that does not exist", "c:\\DownloadMFD.txt", "31/02/2026", "A", "Erro de formatação!"},
        {"no download there", "c:\\nada.txt", "", "A", "Falha na execução!"},
    };
    for (const Refusal &c : refusals) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        sped.edtPathMFD->setText(c.mfd);
        // An empty start date keeps firstDay, so only the field under test is wrong.
        sped.edtDtini->setText(*c.first ? QString(c.first) : firstDay.toString("dd/MM/yyyy"));
        sped.cboxPerfil->setCurrentText(c.profile);
        sped.Button1->click();
        // An empty message would mean no box is expected.
        EXPECT_EQ(boxes.texts(), *c.message ? std::vector<QString>{utf8(c.message)} : std::vector<QString>{});
    }
}

} // namespace
